#include "OpenURL.h"
#include <gtk/gtk.h>
#include <cstdlib>
#include <fstream>

bool OpenURL(const std::string& URL) {
  if (const char* log = std::getenv("VANDREL_URL_LOG"); log && *log) {
    std::ofstream out(log, std::ios::app | std::ios::binary);
    out << URL << '\n';
    return static_cast<bool>(out);
  }
  // No shell: GIO finds the handler for the address's scheme.
  GError* error = nullptr;
  gboolean ok = gtk_show_uri(nullptr, URL.c_str(), GDK_CURRENT_TIME, &error);
  if (error) g_error_free(error);
  return ok;
}
