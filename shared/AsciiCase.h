#pragma once

// The case of the letters A to Z only, whatever the locale: keys, section names and shortcut texts
// are ASCII, and a locale's own rules (the Turkish dotless i) must not change what they mean.
// Every other byte, umlauts included, stays as it is.
inline char UpperByte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char LowerByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
