#pragma once
#include <gtkmm.h>

// The program's icon, drawn once: a raspberry with a gear. Internal to the toolkit.
class TApplicationIcon {
public:
  static constexpr int Size = 128;
  static Glib::RefPtr<Gdk::Pixbuf> Pixbuf();
  // The same picture drawn afresh at Pixels x Pixels, for the icon files that get installed.
  static Glib::RefPtr<Gdk::Pixbuf> Drawn(int Pixels);
};
