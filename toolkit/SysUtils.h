#pragma once
#include <string>

// Removes every byte of code 32 or less at both ends.
std::string Trim(const std::string& S);
// Turns the letters a to z into A to Z and leaves every other byte, umlauts included.
inline char UpperByte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string UpperCase(const std::string& S);
// Turns the letters A to Z into a to z and leaves every other byte.
std::string LowerCase(const std::string& S);
// Position of the first occurrence of Sub in S, both compared as UpperCase; npos when none.
size_t FindIgnoringAsciiCase(const std::string& S, const std::string& Sub);
bool FileExists(const std::string& Path);
