#include "OpenURL.h"
#include <gtk/gtk.h>

bool OpenURL(const std::string& URL) {
  // No shell: GIO finds the handler for the address's scheme.
  GError* error = nullptr;
  gboolean ok = gtk_show_uri(nullptr, URL.c_str(), GDK_CURRENT_TIME, &error);
  if (error) g_error_free(error);
  return ok;
}
