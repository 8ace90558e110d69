#pragma once
#include <gdk/gdk.h>
#include <glib.h>
#include <memory>
#include "dialogs.h"
#include "patience.h"

namespace quiet {
using Flag = std::shared_ptr<bool>;
// Each source holds the flag, so that one still queued when the wait gives up finds it alive.
inline void Drop(gpointer F) { delete static_cast<Flag*>(F); }
inline gboolean Raise(gpointer F) {
  **static_cast<Flag*>(F) = true;
  return FALSE;
}
// What the X server has still to send for the requests made so far comes in before the last idle.
inline gboolean SyncThenIdle(gpointer F) {
  gdk_display_sync(gdk_display_get_default());
  g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, Raise, new Flag(*static_cast<Flag*>(F)), Drop);
  return FALSE;
}
inline gboolean IdleThenSync(gpointer F) {
  g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, SyncThenIdle, new Flag(*static_cast<Flag*>(F)), Drop);
  return FALSE;
}
}  // namespace quiet

// Runs the loop until the program has handled what it queued before the call: its 1 ms timers
// (the tree's report of a selection), its idles and GTK's layout and drawing, which all run ahead
// of an idle of default priority, and what the X server sends back for them. A timer of ours
// started now is due after theirs, and GLib runs timers due together in the order they were made.
// Whether that came within Milliseconds.
inline bool WaitUntilQuiet(int Milliseconds = kPatience) {
  auto done = std::make_shared<bool>(false);
  g_timeout_add_full(G_PRIORITY_DEFAULT, 1, quiet::IdleThenSync, new quiet::Flag(done), quiet::Drop);
  return WaitUntil([&] { return *done; }, Milliseconds);
}
