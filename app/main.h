#pragma once
#include <map>
#include <string>
#include <vector>
#include "TFileStamp.h"
#include "TForm.h"
#include "TTextFingerprint.h"

class EReadError;
class TConfigPanel;
class TSynEdit;
class TTreeView;
class TTreeNode;
class TPageControl;
class TTabSheet;
class TLabel;
class TMemo;
class TAction;
class TMenuItem;
class TSpeedButton;
class TOpenDialog;
class TSaveDialog;
class TStrings;
class TLineIndex;

// The main window: text editor page, navigation tree and the setting pages with their panels.
class TMainForm : public TForm {
public:
  explicit TMainForm(TComponent* AOwner);
  std::string ClassName() const override { return "TMainForm"; }

  // Components of the layout that the program reaches by name.
  TSynEdit* SynEdit1 = nullptr;
  TTreeView* TreeView1 = nullptr;
  TPageControl* PageControl1 = nullptr;
  TTabSheet* TabSheetEmpty = nullptr;
  TTabSheet* TabSheetEditor = nullptr;
  TLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label10 = nullptr, *Label12 = nullptr,
         *Label14 = nullptr, *Label30 = nullptr, *Label34 = nullptr, *LabelBootDelay = nullptr;
  TMemo* MemoHdmiTimings = nullptr;
  TSpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
               *SpeedButton5 = nullptr, *SpeedButton10 = nullptr, *SpeedButton11 = nullptr;
  TMenuItem *MenuItem1 = nullptr, *MenuItem4 = nullptr, *MenuItem13 = nullptr;
  TAction *ActionNewConfig = nullptr, *ActionOpenConfig = nullptr, *ActionOpenBootConfig = nullptr,
          *ActionSaveConfig = nullptr, *ActionSaveConfigAs = nullptr, *ActionClose = nullptr, *ActionHelp = nullptr,
          *ActionAbout = nullptr, *ActionRasperryWeb = nullptr, *ActionKestrow = nullptr,
          *ActionLanguageDE = nullptr, *ActionLanguageEN = nullptr;
  TOpenDialog* OpenDialog1 = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;
  TConfigPanel *cpHdmiGroup = nullptr, *cpHdmiMode = nullptr, *cpBootcodeDelay = nullptr, *cpBootDelay = nullptr,
               *cpBootDelayMs = nullptr, *cpDtparamI2CARM = nullptr, *cpDtparamI2S = nullptr,
               *cpDtparamSPI = nullptr, *cpDtparamAudio = nullptr;

  // Handlers the layout connects.
  void FormCreate(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void TreeView1Change(TObject* Sender, TTreeNode* Node);
  void ActionNewConfigExecute(TObject* Sender);
  void ActionOpenConfigExecute(TObject* Sender);
  void ActionOpenBootConfigExecute(TObject* Sender);
  void ActionSaveConfigExecute(TObject* Sender);
  void ActionSaveConfigAsExecute(TObject* Sender);
  void ActionCloseExecute(TObject* Sender);
  void ActionHelpExecute(TObject* Sender);
  void ActionRasperryWebExecute(TObject* Sender);
  void ActionKestrowExecute(TObject* Sender);
  void ActionAboutExecute(TObject* Sender);
  void ActionLanguageDEExecute(TObject* Sender);
  void ActionLanguageENExecute(TObject* Sender);
  void cpHdmiGroupValueChange(TObject* Sender);
  void cpHdmiModeValueChange(TObject* Sender);
  void cpBootcodeDelayValueChange(TObject* Sender);
  void cpBootDelayValueChange(TObject* Sender);
  void cpBootDelayMsValueChange(TObject* Sender);

  // Text and panels in step.
  void ReadPanelsFromText();
  // Gives Value to the first panel of this key that takes it; a way in for callers outside the window.
  void SetPanelValue(const std::string& Key, const std::string& Value);
  void WritePanelsToText();
  void WriteControlToText(TControl* Control, TLineIndex& Index);
  void WritePanelToText(TConfigPanel* Panel, TLineIndex& Index);

  // File commands.
  void NewConfig();
  void OpenConfig(std::string FileName);
  void SaveConfig(const std::string& FileName);
  bool ConfirmDiscard();
  // An error number of the file calls in words: the language file's where it words it, else the system's.
  std::string ReasonText(int Error) const;
  // The file of a failed read and its reason, one to a line, in the interface language.
  std::string ReadFailure(const EReadError& E) const;
  void UpdateCaption();
  const std::string& FileName() const { return FFileName; }

  // Navigation and language.
  void ShowPage(const std::string& Caption);
  // Applies the texts last loaded, of the language in force, to the whole window.
  void ApplyLanguage();
  bool TreeReady() const { return FTreeReady; }

  // The setting panels in catalogue order.
  std::vector<TConfigPanel*> ConfigPanels() const;

private:
  void SwitchLanguage(const std::string& Code);
  void ShowLanguageMarks();
  TTreeNode* RebuildTree();
  void UpdateBootDelay();
  // The page of the page control with this caption, or null.
  TTabSheet* PageByCaption(const std::string& Caption) const;
  TStrings& Lines() const;
  void NoteSyncedState(const std::vector<TConfigPanel*>& Panels);
  bool PanelsUnsynced() const;
  bool ChangedByUser(const TConfigPanel* Panel) const;
  void WritePanelLines(TLineIndex& Index, int N, TConfigPanel* Panel);
  void AppendPanelLine(TLineIndex& Index, const TConfigPanel* Panel, const std::string& Line);

  std::string FFileName;
  bool FTreeReady = false;
  bool FNewText = false;
  std::string FLanguageNotKeptTold;  // file and reason of the last language the user was told is not stored
  // How many values the user had given each panel when the panels were last read from the text:
  // a panel the user has not touched since then leaves every line of its key as it is.
  std::map<const TConfigPanel*, int> FUserChangesAtRead;
  bool FPanelsRead = false;
  // Panel values and document lines as they last reached or came from the text and the file.
  std::vector<std::string> FSyncedValues;
  TTextFingerprint FFileLines;
  // The file as this window last read or wrote it, so that a save sees another program's change.
  TFileStamp FDiskStamp;
};

extern TMainForm* MainForm;
