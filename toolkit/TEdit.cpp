#include "TEdit.h"
#include <gtkmm.h>

namespace {
constexpr int EditHeight = 28;
}

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(Left(), Top(), 80, EditHeight); }

Gtk::Widget* TEdit::CreateWidget() {
  FEntry = new Gtk::Entry;
  FEntry->set_text(FText);
  FEntry->signal_changed().connect([this] { Changed(); });
  return FEntry;
}

TEdit::~TEdit() {
  ++FSetting;
  OnChange = nullptr;
}

std::string TEdit::Text() const { return FText; }

void TEdit::SetText(const std::string& Value) {
  if (Value == FText) return;
  FText = Value;
  ++FSetting;
  if (FEntry) FEntry->set_text(Value);
  --FSetting;
  if (OnChange) OnChange(this);
}

void TEdit::Changed() {
  if (FSetting > 0) return;
  std::string now = FEntry->get_text();
  if (now == FText) return;
  FText = now;
  if (OnChange) OnChange(this);
}
