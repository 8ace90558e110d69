/*
 * Wraps a GTK button whose clicks, the user's or those made through Click, reach OnClick through
 * TApplication::Dispatch. Captions pass through GtkMnemonic, so an "&" marks the Alt letter.
 */
#include "TButton.h"
#include <gtkmm.h>
#include "GtkText.h"
#include "TApplication.h"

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
  FButton->set_label(GtkMnemonic(Value));
}

void TButton::Click() { FButton->clicked(); }
