#pragma once
#include <string_view>

// The case of the letters A to Z only, whatever the locale: keys, section names and shortcut texts
// are ASCII, and a locale's own rules (the Turkish dotless i) must not change what they mean.
// Every other byte, umlauts included, stays as it is.
inline char UpperByte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char LowerByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether two names are the same but for the case of A to Z; every other byte must be equal.
inline bool SameText(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i)
    if (LowerByte(A[i]) != LowerByte(B[i])) return false;
  return true;
}
