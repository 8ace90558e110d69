#pragma once
#include <string>
#include <string_view>
#include "AsciiCase.h"

// Removes every byte of code 32 or less at both ends.
std::string Trim(const std::string& S);
// The same, as a view into S.
std::string_view TrimView(std::string_view S);
// Removes the spaces at both ends and nothing else.
std::string TrimSpaces(const std::string& S);
// Turns the letters a to z into A to Z and leaves every other byte, umlauts included.
std::string UpperCase(const std::string& S);
// Turns the letters A to Z into a to z and leaves every other byte.
std::string LowerCase(const std::string& S);
// Whether the text holds a line break (LF or CR).
bool HoldsLineBreak(const std::string& S);
// The text before its first line break; the whole text when it holds none.
std::string FirstLine(const std::string& S);
bool FileExists(const std::string& Path);
// The folder part of a path with its trailing "/"; empty when the path names no folder.
std::string ExtractFilePath(const std::string& Path);
// The rest of the path after its folder part; empty when the path ends in "/".
std::string ExtractFileName(const std::string& Path);
