#pragma once
#include <string>
#include "TEchoGuard.h"
#include "TObject.h"
#include "TPanel.h"
#include "TStrings.h"
#include "ValInt.h"

class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TSpinEdit;

// Which editing control a setting panel shows.
enum TConfigPanelStyle { cpsCheckbox, cpsEdit, cpsSpinEdit, cpsCombobox };

// Process-wide switches and texts that govern how panels describe and write their lines.
class TConfigSetup : public TObject {
public:
  bool OmitDefaults = false;
  std::string NoEntryText;
  std::string DefaultText;
  bool RebuildText = false;
  bool WriteComments = false;
};

extern TConfigSetup* ConfigSetup;

// One configuration key on a setting page: a title, the editing control of its style,
// an info line with the key=value entry it stands for, and a word-wrapped explanation.
class TConfigPanel : public TPanel {
public:
  explicit TConfigPanel(TComponent* AOwner);
  ~TConfigPanel() override;

  std::string GetTitle() const;
  void SetTitle(const std::string& Value);
  std::string GetComment() const;
  void SetComment(const std::string& Value);
  int LeftEdit() const { return FLeftEdit; }
  void SetLeftEdit(int Value);
  int WidthEdit() const { return FWidthEdit; }
  void SetWidthEdit(int Value);
  TConfigPanelStyle Style() const { return FStyle; }
  void SetStyle(TConfigPanelStyle Value);
  const std::string& Prop() const { return FProp; }
  void SetProp(const std::string& Value);
  const std::string& Value() const { return FValue; }
  // By value: a nested assignment reported back by a control must not alter the outer argument.
  void SetValue(std::string S);
  const std::string& DefaultValue() const { return FDefaultValue; }
  void SetDefaultValue(const std::string& Value);
  // The panel's own value list; a layout fills it directly.
  TStringList& Values() { return *FValues; }
  const TStringList& Values() const { return *FValues; }
  void SetValues(const TStringList& Value);
  // The drop-down list's own item list, not a copy.
  TStrings& GetItems();
  void SetItems(const TStrings& Value);
  TNotifyEvent OnValueChange;

  void UpdateInfo();
  void SetDefault();
  void ReadFromLine(const std::string& L);
  // The value text that ReadFromLine takes out of a line, without assigning it.
  std::string LineValue(const std::string& L) const;
  std::string GetConfigLine() const;
  bool LoadValue(const std::string& S);
  void AddItem(const std::string& AValue, const std::string& AText);
  void ClearItems();
  // Whether the last assignment of Value was taken by the style.
  bool ValueAccepted() const { return FValueAccepted; }
  // Puts the panel at its default value even where its style refuses it (so no value of a text
  // read before survives the reset): the box unticked or no entry selected, without their report;
  // the info line and OnValueChange follow as for an assignment.
  void ClearToDefault();
  // Whether an assignment of S would be taken by the style.
  bool TakesValue(const std::string& S) const;
  // Whether reading the line L would give the panel the value it holds.
  bool ReadsAs(const std::string& L) const;
  // How many values the user has given the panel through its control; the program's own
  // assignments, and the control reporting them back, do not count.
  int UserChanges() const { return FUserChanges; }

private:
  void CheckBoxChange(TObject* Sender);
  void EditChange(TObject* Sender);
  void SpinEditChange(TObject* Sender);
  void ComboBoxChange(TObject* Sender);
  void UserSetValue(const std::string& S);
  // The entry of the value list that S selects, 0 for the styles that take every one-line text,
  // -1 when refused (a text with a line break always is).
  int ValueIndex(const std::string& S) const;

  TCheckBox* FCheckBox;
  TEdit* FEdit;
  TSpinEdit* FSpinEdit;
  TComboBox* FComboBox;
  TLabel* FTitleLabel;
  TLabel* FCommentLabel;
  TLabel* FInfoLabel;
  int FLeftEdit;
  int FWidthEdit = 100;
  TConfigPanelStyle FStyle = cpsCheckbox;
  std::string FProp;
  std::string FValue;
  std::string FDefaultValue;
  TStringList* FValues;
  bool FValueAccepted = false;
  TEchoGuard FAssigning;  // the program assigns a value: a control reporting it back is no user change
  TEchoGuard FClearing;   // the program clears the box: its report is no value at all
  int FUserChanges = 0;
};
