#pragma once
#include <gdk/gdk.h>
#include <gtkmm.h>

// A key press and release as the X server would deliver them to the window.
inline void SendKey(Gtk::Window& Window, guint Keyval, guint State = 0) {
  for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
    GdkEvent* e = gdk_event_new(type);
    e->key.window = GDK_WINDOW(g_object_ref(Window.get_window()->gobj()));
    e->key.send_event = TRUE;
    e->key.time = GDK_CURRENT_TIME;
    e->key.keyval = Keyval;
    e->key.state = State;
    GdkKeymapKey* keys = nullptr;
    gint n = 0;
    if (gdk_keymap_get_entries_for_keyval(nullptr, Keyval, &keys, &n) && n > 0) {
      e->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
      e->key.group = static_cast<guint8>(keys[0].group);
    }
    g_free(keys);
    gtk_main_do_event(e);
    gdk_event_free(e);
  }
}
