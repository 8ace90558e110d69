/*
 * Chooses the window a dialog belongs to among visible toplevel windows: the active one, else the
 * visible main form, else the first one listed. Attach always makes the dialog modal, but makes it
 * transient and centred only when such a window exists and is not the dialog itself.
 */
#include "TDialogParent.h"
#include <gtkmm.h>
#include "TApplication.h"
#include "TForm.h"

Gtk::Window* TDialogParent::Window() {
  Gtk::Window* visible = nullptr;
  for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
    if (!w->get_visible() || gtk_window_get_window_type(w->gobj()) != GTK_WINDOW_TOPLEVEL) continue;
    if (gtk_window_is_active(w->gobj())) return w;
    if (!visible) visible = w;
  }
  // Without a window manager no window may count as active.
  TForm* main = Application ? Application->MainForm() : nullptr;
  if (main && main->GtkWindow()->get_visible()) return main->GtkWindow();
  return visible;
}

void TDialogParent::Attach(Gtk::Window& Dialog) {
  Dialog.set_modal(true);
  Gtk::Window* parent = Window();
  if (!parent || parent == &Dialog) return;
  Dialog.set_transient_for(*parent);
  Dialog.set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
}
