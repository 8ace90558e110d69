#pragma once
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtkmm.h>
#include <cstdlib>
#include <string>
#include "dialogs.h"

// Turns the mouse wheel through the X server, as a mouse does, with the pointer at X, Y inside W
// (on screen): Notches above 0 turn it down, below 0 up, one at a time with GTK's answer in between.
inline void WheelAt(Gtk::Widget& W, int X, int Y, int Notches) {
  int x = 0, y = 0, ox = 0, oy = 0;
  Gtk::Widget* top = W.get_toplevel();
  W.translate_coordinates(*top, X, Y, x, y);
  top->get_window()->get_origin(ox, oy);
  // The first notch in the same call as the move, which comes first then; --sync would wait for
  // ever where the pointer already stands.
  std::string command =
      "xdotool mousemove " + std::to_string(ox + x) + " " + std::to_string(oy + y) + " click ";
  const std::string button = Notches > 0 ? "5" : "4";
  // Counts the wheel's events as GDK hands them to GTK, which has answered each once it is counted.
  int scrolls = 0;
  gdk_event_handler_set(
      [](GdkEvent* E, gpointer Count) {
        gtk_main_do_event(E);
        if (E->type == GDK_SCROLL) ++*static_cast<int*>(Count);
      },
      &scrolls, nullptr);
  for (int i = 0; i < std::abs(Notches); ++i) {
    const std::string notch = (i == 0 ? command : "xdotool click ") + button;
    if (std::system(notch.c_str()) != 0) ADD_FAILURE() << notch;
    const testing::AssertionResult answered =
        WaitUntil("notch " + std::to_string(i + 1) + " of the wheel to reach GTK", [&] { return scrolls > i; });
    EXPECT_TRUE(answered);
    if (!answered) break;
  }
  gdk_event_handler_set([](GdkEvent* E, gpointer) { gtk_main_do_event(E); }, nullptr, nullptr);  // GTK's own again
}

// The same over the middle of W.
inline void WheelOver(Gtk::Widget& W, int Notches) {
  WheelAt(W, W.get_allocation().get_width() / 2, W.get_allocation().get_height() / 2, Notches);
}
