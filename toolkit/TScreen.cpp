#include "TScreen.h"
#include <gtkmm.h>

namespace {
TScreen TheScreen;
}

TScreen* Screen = &TheScreen;

void TScreen::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  FCursor = Value;
  for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
    Glib::RefPtr<Gdk::Window> gw = w->get_window();
    if (!gw) continue;
    if (Value == crHourGlass)
      gw->set_cursor(Gdk::Cursor(Gdk::WATCH));
    else
      gw->set_cursor();
  }
  // The busy cursor must appear before the work that follows starts.
  if (auto display = Gdk::Display::get_default()) display->flush();
}
