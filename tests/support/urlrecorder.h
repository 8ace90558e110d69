#pragma once
// Included by a test program in place of the desktop's opener: the program's OpenURL then records
// the addresses it is given, and no browser starts. Include it in one source of a test program only.
#include <string>
#include <vector>
#include "OpenURL.h"

inline std::vector<std::string>& OpenedURLs() {
  static std::vector<std::string> urls;
  return urls;
}

// Set, the opener acts as a desktop without a browser: it takes no address.
inline bool& NoBrowser() {
  static bool none = false;
  return none;
}

bool OpenURL(const std::string& URL) {
  if (NoBrowser()) return false;
  OpenedURLs().push_back(URL);
  return true;
}
