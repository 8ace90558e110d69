/*
 * Converts caption text for GTK, turning "&" mnemonics into "_" ones, and makes arbitrary bytes
 * valid UTF-8.
 */
#include "GtkText.h"
#include <glib.h>

std::string GtkMnemonic(const std::string& Text) {
  std::string r;
  for (size_t i = 0; i < Text.size(); ++i) {
    // "Save && E&xit" becomes "Save & E_xit"; a literal "_" is doubled so GTK shows it.
    if (Text[i] == '&' && i + 1 < Text.size() && Text[i + 1] == '&') {
      r += '&';
      ++i;
    } else if (Text[i] == '&') {
      r += '_';
    } else if (Text[i] == '_') {
      r += "__";
    } else {
      r += Text[i];
    }
  }
  return r;
}

std::string ValidUtf8(const std::string& Text) {
  gchar* valid = g_utf8_make_valid(Text.data(), static_cast<gssize>(Text.size()));
  std::string r(valid);
  g_free(valid);
  return r;
}
