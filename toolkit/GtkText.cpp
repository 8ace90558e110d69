#include "GtkText.h"

std::string GtkMnemonic(const std::string& Text) {
  std::string r;
  for (size_t i = 0; i < Text.size(); ++i) {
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
