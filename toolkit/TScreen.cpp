#include "TScreen.h"
#include <gtkmm.h>
#include <algorithm>
#include <vector>

namespace {
TScreen TheScreen;

// A root window property of 32-bit items; X hands them over as longs.
std::vector<long> RootCardinals(GdkScreen* S, const char* Name) {
  std::vector<long> items;
  GdkAtom type;
  gint format = 0, length = 0;
  guchar* data = nullptr;
  if (gdk_property_get(gdk_screen_get_root_window(S), gdk_atom_intern(Name, FALSE), gdk_atom_intern("CARDINAL", FALSE),
                       0, 64 * 1024, FALSE, &type, &format, &length, &data) &&
      format == 32 && data) {
    const long* v = reinterpret_cast<const long*>(data);
    items.assign(v, v + length / static_cast<gint>(sizeof(long)));
  }
  g_free(data);
  return items;
}
}  // namespace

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

TRect TScreen::WorkAreaRect(int X, int Y) const {
  GdkScreen* s = gdk_screen_get_default();
  GdkRectangle m;
  gdk_screen_get_monitor_geometry(s, gdk_screen_get_monitor_at_point(s, X, Y), &m);
  TRect r{m.x, m.y, m.x + m.width, m.y + m.height};
  // The window manager publishes one work area per desktop, spanning all monitors; without one the
  // whole monitor is free.
  std::vector<long> desktop = RootCardinals(s, "_NET_CURRENT_DESKTOP");
  std::vector<long> areas = RootCardinals(s, "_NET_WORKAREA");
  size_t at = 4 * static_cast<size_t>(desktop.empty() ? 0 : desktop[0]);
  if (at + 4 > areas.size()) at = 0;
  if (areas.size() >= at + 4) {
    TRect w{static_cast<int>(areas[at]), static_cast<int>(areas[at + 1]), static_cast<int>(areas[at] + areas[at + 2]),
            static_cast<int>(areas[at + 1] + areas[at + 3])};
    TRect both{std::max(r.Left, w.Left), std::max(r.Top, w.Top), std::min(r.Right, w.Right),
               std::min(r.Bottom, w.Bottom)};
    if (both.Width() > 0 && both.Height() > 0) r = both;
  }
  return r;
}
