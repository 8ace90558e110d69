#include "TCheckBox.h"
#include <gtkmm.h>
#include "TRecentMeasures.h"

namespace {
constexpr int CheckBoxHeight = 24;

// The widths of widgetless boxes by caption and font: the setting panels all start with the same caption.
TRecentMeasures<std::pair<std::string, TFont>, int> Measured;
}  // namespace

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(Left(), Top(), 0, CheckBoxHeight);
  AdjustWidth();
}

Gtk::Widget* TCheckBox::CreateWidget() {
  FButton = new Gtk::CheckButton;
  FLabel = new Gtk::Label(FCaption);
  // Our own label child keeps the caption plain text: no mnemonic, no markup.
  FButton->add(*FLabel);
  FLabel->show();
  FButton->set_active(FChecked);
  FButton->signal_toggled().connect([this] { Toggled(); });
  return FButton;
}

TCheckBox::~TCheckBox() {
  // The widget outlives this part of the object; nothing it emits may reach us any more.
  FSetting.HoldForGood();
  OnChange = nullptr;
}

Gtk::Widget* TCheckBox::FontWidget() const { return FLabel; }

void TCheckBox::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  if (FLabel) FLabel->set_text(Value);
  AdjustWidth();
}

void TCheckBox::AdjustWidth() {
  // An aligned box moves its neighbours at once; any other is measured when its size is needed.
  if (Align() == alNone)
    DeferAutoSize();
  else
    AutoSizeNow();
}

void TCheckBox::AutoSizeNow() {
  if (FButton) {
    SetWidth(FButton->size_request().width);
    return;
  }
  SetWidth(Measured.Get({FCaption, Font()}, [this] {
    Gtk::CheckButton button;
    Gtk::Label label(FCaption);
    button.add(label);
    label.show();
    return MeasureAside(button, label).first;
  }));
}

bool TCheckBox::Checked() const { return FChecked; }

void TCheckBox::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  if (FButton) {
    const auto setting = FSetting.Hold();
    FButton->set_active(Value);
  }
  if (OnChange) OnChange(this);
}

void TCheckBox::Toggled() {
  if (FSetting.Holding()) return;
  FChecked = FButton->get_active();
  if (OnChange) OnChange(this);
}
