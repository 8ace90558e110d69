// New, open and save, with the backup of the previous file and the guard of unsaved changes.
#include "BackupFile.h"
#include <cstring>
#include "Dialogs.h"
#include "SysUtils.h"
#include "TApplication.h"
#include "TFileDialog.h"
#include "TPageControl.h"
#include "TScreen.h"
#include "TSynEdit.h"
#include "confed.h"
#include "language.h"
#include "main.h"

namespace {
const char* const kBootConfig = "/boot/config.txt";

// Shows the busy cursor for as long as it lives, also when an error passes through.
class TBusyCursor {
public:
  TBusyCursor() { Screen->SetCursor(crHourGlass); }
  ~TBusyCursor() { Screen->SetCursor(crDefault); }
};
}  // namespace

void TMainForm::NewConfig() { OpenConfig("?"); }

void TMainForm::OpenConfig(std::string FileName) {
  TBusyCursor busy;
  if (FileName == "?") {
    FileName = Translator->GetText("neue_config.txt");
    Lines().Clear();
    FNewText = true;
  } else {
    // The editor replaces its lines only once the whole file has been read.
    SynEdit1->LoadFromFile(FileName);
    FNewText = false;
  }
  FFileName = FileName;
  UpdateCaption();
  FFileLines = TTextFingerprint(Lines());
  ReadPanelsFromText();
}

void TMainForm::SaveConfig(const std::string& FileName) {
  UpdateCaption();
  TBusyCursor busy;
  // On the text page the text is what the user typed; the panels were written when it was shown.
  if (PageControl1->ActivePage() != TabSheetEditor) WritePanelsToText();
  // Streamed from the editor's lines: a long file is never copied whole for saving.
  if (int error = SaveWithBackup(FileName, [this](const std::function<bool(const char*, size_t)>& Put) {
        return SynEdit1->WriteText(Put);
      })) {
    MessageDlg(Translator->GetText("DateiSpeichern"),
               Translator->GetText("Msg-SpeichernFehler") + "\n\r" + FileName + "\n" + std::strerror(error),
               mtWarning, mbOK);
  } else {
    FFileLines = TTextFingerprint(Lines());
    SynEdit1->MarkSaved();
  }
}

bool TMainForm::ConfirmDiscard() {
  bool unsaved = SynEdit1->Modified() || PanelsUnsynced() || TTextFingerprint(Lines()) != FFileLines;
  if (!unsaved) return true;
  return MessageDlg(Translator->GetText("Datei geändert"), Translator->GetText("Msg-Datei geändert"), mtConfirmation,
                    mbYes | mbNo | mbCancel) == mrYes;
}

void TMainForm::UpdateCaption() { SetCaption(Application->Title() + " - " + FFileName); }

void TMainForm::NoteSyncedState(const std::vector<TConfigPanel*>& Panels) {
  FSyncedValues.clear();
  for (TConfigPanel* p : Panels) FSyncedValues.push_back(p->Value());
}

bool TMainForm::PanelsUnsynced() const {
  std::vector<std::string> now;
  for (TConfigPanel* p : ConfigPanels()) now.push_back(p->Value());
  return now != FSyncedValues;
}

void TMainForm::ActionNewConfigExecute(TObject*) {
  if (!ConfirmDiscard()) return;
  if (MessageDlg(Translator->GetText("Neue Config.txt anlegen"), Translator->GetText("Msg-NeueConfig"), mtConfirmation,
                 mbYes | mbNo | mbCancel) == mrYes)
    NewConfig();
}

void TMainForm::ActionOpenConfigExecute(TObject*) {
  if (!ConfirmDiscard()) return;
  if (FileExists(FFileName)) OpenDialog1->SetFileName(FFileName);
  if (!OpenDialog1->Execute()) return;
  OpenConfig(OpenDialog1->FileName());
}

void TMainForm::ActionOpenBootConfigExecute(TObject*) {
  if (!FileExists(kBootConfig)) return;
  if (!ConfirmDiscard()) return;
  OpenConfig(kBootConfig);
}

void TMainForm::ActionSaveConfigAsExecute(TObject*) {
  if (FileExists(FFileName)) SaveDialog1->SetFileName(FFileName);
  if (!SaveDialog1->Execute()) return;
  FFileName = SaveDialog1->FileName();
  FNewText = false;
  SaveConfig(FFileName);
}

void TMainForm::ActionSaveConfigExecute(TObject* Sender) {
  if (FNewText)
    ActionSaveConfigAsExecute(Sender);
  else
    SaveConfig(FFileName);
}

void TMainForm::FormCloseQuery(TObject*, bool& CanClose) {
  if (!ConfirmDiscard()) CanClose = false;
}

void TMainForm::ActionCloseExecute(TObject*) { Close(); }
