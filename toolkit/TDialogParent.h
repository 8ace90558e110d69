#pragma once

namespace Gtk { class Window; }

// The window a dialog belongs to. Internal to the toolkit.
class TDialogParent {
public:
  // The program's active window, else its main form, else any window on screen; null when none is.
  static Gtk::Window* Window();
  // Makes Dialog modal, transient for that window (kept above it) and centred on it.
  static void Attach(Gtk::Window& Dialog);
};
