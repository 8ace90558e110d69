#include "TCheckBox.h"
#include <gtkmm.h>

namespace {
constexpr int CheckBoxHeight = 24;
}

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner), FButton(new Gtk::CheckButton), FLabel(new Gtk::Label) {
  // Our own label child keeps the caption plain text: no mnemonic, no markup.
  FButton->add(*FLabel);
  FLabel->show();
  FButton->signal_toggled().connect([this] { Toggled(); });
  SetWidget(FButton);
  SetBounds(Left(), Top(), 0, CheckBoxHeight);
  AdjustWidth();
}

TCheckBox::~TCheckBox() {
  // The widget outlives this part of the object; nothing it emits may reach us any more.
  ++FSetting;
  OnChange = nullptr;
}

Gtk::Widget* TCheckBox::FontWidget() const { return FLabel; }

void TCheckBox::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  FLabel->set_text(Value);
  AdjustWidth();
}

void TCheckBox::AdjustWidth() {
  Gtk::Requisition r = FButton->size_request();
  SetWidth(r.width);
}

bool TCheckBox::Checked() const { return FButton->get_active(); }

void TCheckBox::SetChecked(bool Value) {
  if (Value == Checked()) return;
  ++FSetting;
  FButton->set_active(Value);
  --FSetting;
  if (OnChange) OnChange(this);
}

void TCheckBox::Toggled() {
  if (FSetting > 0) return;
  if (OnChange) OnChange(this);
}
