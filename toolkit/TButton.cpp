#include "TButton.h"
#include <gtkmm.h>
#include "TApplication.h"

namespace {
// "&" marks the mnemonic, "&&" is a literal "&"; GTK marks it with "_".
std::string ToMnemonic(const std::string& Text) {
  std::string r;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == '&' && i + 1 < Text.size() && Text[i + 1] == '&') {
      r += '&';
      ++i;
    } else if (Text[i] == '&') {
      r += '_';
    } else if (Text[i] == '_') {
      r += "__";
    } else {
      r += Text[i];
    }
  }
  return r;
}
}  // namespace

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner), FButton(new Gtk::Button) {
  FButton->set_use_underline(true);
  FButton->set_label("");
  FButton->signal_clicked().connect([this] {
    TApplication::Dispatch([this] {
      if (OnClick) OnClick(this);
    });
  });
  SetWidget(FButton);
  SetBounds(0, 0, 75, 25);
}

Gtk::Widget* TButton::FontWidget() const { return FButton ? FButton->get_child() : nullptr; }

void TButton::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  FButton->set_label(ToMnemonic(Value));
}

void TButton::Click() { FButton->clicked(); }
