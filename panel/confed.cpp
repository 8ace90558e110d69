#include "confed.h"
#include "SysUtils.h"
#include "TCheckBox.h"
#include "TComboBox.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TSpinEdit.h"

TConfigSetup* ConfigSetup = nullptr;

TConfigPanel::TConfigPanel(TComponent* AOwner) : TPanel(AOwner) {
  // Where the parts stand until the layout gives the panel its own edit column and width.
  constexpr int kLeftEdit = 110;   // left edge of the editors, the info line and the explanation
  constexpr int kWidthEdit = 100;
  constexpr int kInfoGap = 5;      // from the editor down to the info line
  constexpr int kCommentGap = 3;   // from the info line down to the explanation

  SetBorderStyle(bsNone);
  SetBevelOuter(bvNone);

  FLeftEdit = kLeftEdit;
  FValues = new TStringList;

  // The four editors, hidden until the style shows one; each reports the user's changes.
  auto addEditor = [this](auto* Editor, void (TConfigPanel::*Report)(TObject*)) {
    Editor->SetVisible(false);
    Editor->SetTop(0);
    Editor->OnChange = [this, Report](TObject* Sender) { (this->*Report)(Sender); };
    Editor->SetParent(this);
    return Editor;
  };
  FCheckBox = addEditor(new TCheckBox(nullptr), &TConfigPanel::CheckBoxChange);
  FComboBox = addEditor(new TComboBox(nullptr), &TConfigPanel::ComboBoxChange);
  FEdit = addEditor(new TEdit(nullptr), &TConfigPanel::EditChange);
  FSpinEdit = addEditor(new TSpinEdit(nullptr), &TConfigPanel::SpinEditChange);

  // The title (beside an editor other than the check box), the info line and the explanation,
  // each given its place and look before it joins the panel.
  auto addLabel = [this](auto&& Setup) {
    auto* label = new TLabel(nullptr);
    Setup(*label);
    label->SetParent(this);
    return label;
  };
  FTitleLabel = addLabel([](TLabel& L) {
    L.SetVisible(false);
    L.SetLeft(0);
    L.SetTop(0);
  });
  FInfoLabel = addLabel([this](TLabel& L) {
    L.SetTop(FEdit->Height() + kInfoGap);
    L.SetLeft(FLeftEdit);
    TFont f = L.Font();
    f.Color = clGrayText;
    f.Style = fsItalic;
    L.SetFont(f);
    // A long value is cut at the panel's edge: it never widens the page.
    L.SetEndEllipsis(true);
    L.SetAnchors(akTop | akLeft | akRight);
  });
  FCommentLabel = addLabel([this](TLabel& L) {
    L.SetAutoSize(false);
    L.SetWordWrap(true);
    L.SetTop(FInfoLabel->Top() + FInfoLabel->Height() + kCommentGap);
    L.SetAnchors(akTop | akLeft | akRight | akBottom);
  });
  // A narrow page breaks the explanation into more lines than the layout's height holds.
  SetGrowsWithText(true);

  // A stored style unlike the requested one makes the switch run in full.
  FStyle = cpsEdit;
  SetStyle(cpsCheckbox);
  SetLeftEdit(FLeftEdit);
  SetWidthEdit(kWidthEdit);
  // Key, value and default start empty, and so does the info line until the first of them changes.
}

TConfigPanel::~TConfigPanel() {
  delete FValues;
  FValues = nullptr;
  delete FCheckBox;
  delete FEdit;
  delete FSpinEdit;
  delete FComboBox;
  delete FTitleLabel;
  delete FCommentLabel;
  delete FInfoLabel;
}

std::string TConfigPanel::GetTitle() const { return FTitleLabel->Caption(); }

void TConfigPanel::SetTitle(const std::string& Value) {
  FTitleLabel->SetCaption(Value);
  FCheckBox->SetCaption(Value);
}

std::string TConfigPanel::GetComment() const { return FCommentLabel->Caption(); }

void TConfigPanel::SetComment(const std::string& Value) { FCommentLabel->SetCaption(Value); }

void TConfigPanel::SetLeftEdit(int Value) {
  FLeftEdit = Value;
  FInfoLabel->SetLeft(Value);
  FInfoLabel->SetWidth(ClientWidth() - Value);
  FCommentLabel->SetLeft(Value);
  FCommentLabel->SetWidth(ClientWidth() - FCommentLabel->Left());
  FCommentLabel->SetHeight(ClientHeight() - FCommentLabel->Top());
  FEdit->SetLeft(Value);
  FSpinEdit->SetLeft(Value);
  FComboBox->SetLeft(Value);
}

void TConfigPanel::SetWidthEdit(int Value) {
  FWidthEdit = Value;
  FEdit->SetWidth(Value);
  FSpinEdit->SetWidth(Value);
  FComboBox->SetWidth(Value);
}

void TConfigPanel::SetStyle(TConfigPanelStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  FCheckBox->SetVisible(false);
  FEdit->SetVisible(false);
  FSpinEdit->SetVisible(false);
  FComboBox->SetVisible(false);
  FTitleLabel->SetVisible(true);
  switch (Value) {
    case cpsCheckbox:
      FTitleLabel->SetVisible(false);
      FCheckBox->SetVisible(true);
      FCheckBox->SetLeft(0);
      break;
    case cpsEdit:
      FEdit->SetVisible(true);
      FEdit->SetLeft(FLeftEdit);
      break;
    case cpsSpinEdit:
      FSpinEdit->SetVisible(true);
      FSpinEdit->SetLeft(FLeftEdit);
      break;
    case cpsCombobox:
      FComboBox->SetVisible(true);
      FComboBox->SetLeft(FLeftEdit);
      break;
  }
}

void TConfigPanel::SetProp(const std::string& Value) {
  if (Value == FProp) return;
  FProp = Value;
  UpdateInfo();
}

void TConfigPanel::SetDefaultValue(const std::string& Value) {
  if (Value == FDefaultValue) return;
  FDefaultValue = Value;
  UpdateInfo();
}

void TConfigPanel::SetValues(const TStringList& Value) {
  if (&Value == FValues) return;
  FValues->Assign(Value);
}

TStrings& TConfigPanel::GetItems() { return FComboBox->Items(); }

void TConfigPanel::SetItems(const TStrings& Value) { FComboBox->Items().Assign(Value); }

void TConfigPanel::UpdateInfo() {
  std::string caption = FProp + "=" + FValue;
  if (FValue == FDefaultValue) {
    if (ConfigSetup->OmitDefaults)
      caption = ConfigSetup->NoEntryText;
    else
      caption += " (" + ConfigSetup->DefaultText + ")";
  }
  FInfoLabel->SetCaption(caption);
}

void TConfigPanel::SetValue(std::string S) {
  {
    const auto assigning = FAssigning.Hold();
    int index = ValueIndex(S);
    FValueAccepted = index >= 0;
    if (FValueAccepted) {
      switch (FStyle) {
        case cpsCombobox:
          FComboBox->SetItemIndex(index);
          FValue = S;
          break;
        case cpsEdit:
          FValue = S;
          FEdit->SetText(S);
          break;
        case cpsSpinEdit:
          if (FValues->Count() >= 2) {
            FSpinEdit->SetMinValue(ValInt(FValues->Get(0)));
            FSpinEdit->SetMaxValue(ValInt(FValues->Get(1)));
          }
          FValue = S;
          FSpinEdit->SetValue(ValInt(S));
          break;
        case cpsCheckbox:
          FCheckBox->SetChecked(index == 1);
          FValue = S;
          break;
      }
    }
    UpdateInfo();
  }
  if (S == FValue && OnValueChange) OnValueChange(this);
}

int TConfigPanel::ValueIndex(const std::string& S) const {
  // A value is the rest of one line: a line break in it would write a line nobody chose.
  if (HoldsLineBreak(S)) return -1;
  switch (FStyle) {
    case cpsCombobox:
      return FValues->IndexOf(S);
    case cpsCheckbox:
      // The ticked entry first; both ignore the case of a to z only.
      if (FValues->Count() < 2) return -1;
      if (SameText(FValues->Get(1), S)) return 1;
      if (SameText(FValues->Get(0), S)) return 0;
      return -1;
    case cpsEdit:
    case cpsSpinEdit:
      break;
  }
  return 0;
}

bool TConfigPanel::TakesValue(const std::string& S) const { return ValueIndex(S) >= 0; }

bool TConfigPanel::ReadsAs(const std::string& L) const {
  std::string v = LineValue(L);
  return FStyle == cpsCheckbox ? SameText(v, FValue) : v == FValue;
}

void TConfigPanel::UserSetValue(const std::string& S) {
  // A control reporting the program's own assignment back is no change by the user.
  if (!FAssigning.Holding()) ++FUserChanges;
  SetValue(S);
}

void TConfigPanel::CheckBoxChange(TObject*) {
  if (FClearing.Holding()) return;
  int index = FCheckBox->Checked() ? 1 : 0;
  // Every check-box panel has both entries; a shorter list gives the box no value to report.
  if (index < FValues->Count()) UserSetValue(FValues->Get(index));
}

void TConfigPanel::EditChange(TObject*) { UserSetValue(FEdit->Text()); }

void TConfigPanel::SpinEditChange(TObject*) { UserSetValue(std::to_string(FSpinEdit->Value())); }

void TConfigPanel::ComboBoxChange(TObject*) {
  int index = FComboBox->ItemIndex();
  // The lists correspond one to one; a pick beyond the values has no value to assign.
  if (index >= 0 && index < FValues->Count()) UserSetValue(FValues->Get(index));
}

void TConfigPanel::SetDefault() { SetValue(FDefaultValue); }

void TConfigPanel::ReadFromLine(const std::string& L) { SetValue(LineValue(L)); }

std::string TConfigPanel::LineValue(const std::string& L) const {
  std::string v;
  size_t p = FProp.empty() ? std::string::npos : UpperCase(L).find(UpperCase(FProp));
  if (p != std::string::npos) v = L.substr(p + FProp.size());
  size_t eq = v.find('=');
  if (eq != std::string::npos) v = Trim(v.substr(eq + 1));
  size_t hash = v.find('#');
  if (hash != std::string::npos) v = v.substr(0, hash);
  return Trim(v);
}

std::string TConfigPanel::GetConfigLine() const {
  std::string r = FProp + "=" + FValue;
  if (FValue == FDefaultValue && ConfigSetup->OmitDefaults) r.clear();
  if (!Enabled()) r.clear();
  return r;
}

bool TConfigPanel::LoadValue(const std::string& S) {
  SetValue(S);
  return FValueAccepted;
}

void TConfigPanel::AddItem(const std::string& AValue, const std::string& AText) {
  FComboBox->Items().Add(AText);
  FValues->Add(AValue);
}

void TConfigPanel::ClearItems() {
  FComboBox->Items().Clear();
  FValues->Clear();
}

void TConfigPanel::ClearToDefault() {
  if (FStyle == cpsEdit || FStyle == cpsSpinEdit) {
    SetValue(FDefaultValue);  // these styles take every text
    return;
  }
  FValueAccepted = false;
  if (FStyle == cpsCheckbox) {
    // The box reports every change the program makes; this one must not become a value.
    const auto clearing = FClearing.Hold();
    FCheckBox->SetChecked(false);
  } else {
    FComboBox->SetItemIndex(-1);
  }
  FValue = FDefaultValue;
  UpdateInfo();
  if (OnValueChange) OnValueChange(this);
}
