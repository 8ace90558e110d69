/*
 * Wraps a GTK status bar docked to the bottom; SetSimpleText swaps its one pushed message, and
 * empty text pushes none.
 */
#include "TStatusBar.h"
#include <gtkmm.h>

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner) {
  SetWidget(new Gtk::Statusbar);
  SetAlign(alBottom);
  SetBounds(0, 0, 200, 23);
}

void TStatusBar::SetSimpleText(const std::string& Value) {
  if (Value == FSimpleText) return;
  FSimpleText = Value;
  auto* bar = static_cast<Gtk::Statusbar*>(EnsureWidget());
  bar->pop();
  if (!Value.empty()) bar->push(Value);
}
