#include "GtkWheel.h"
#include <gtkmm.h>

namespace {
gboolean PassWheelUnlessFocused(GtkWidget* Control, GdkEventScroll*, gpointer) {
  // A drop-down list has the focus on a button inside it.
  GtkWidget* top = gtk_widget_get_toplevel(Control);
  GtkWidget* focus = GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
  if (focus && (focus == Control || gtk_widget_is_ancestor(focus, Control))) return FALSE;
  // Not handled here and not by the control's own stepping: GTK offers it to the parents.
  g_signal_stop_emission_by_name(Control, "scroll-event");
  return FALSE;
}
}  // namespace

void WheelStepsOnlyWithFocus(Gtk::Widget& Control) {
  g_signal_connect(Control.gobj(), "scroll-event", G_CALLBACK(&PassWheelUnlessFocused), nullptr);
}
