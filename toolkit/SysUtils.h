#pragma once
#include <string>

// Removes every byte of code 32 or less at both ends.
std::string Trim(const std::string& S);
// Turns the letters a to z into A to Z and leaves every other byte.
std::string UpperCase(const std::string& S);
bool FileExists(const std::string& Path);
