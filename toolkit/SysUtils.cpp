#include "SysUtils.h"
#include <sys/stat.h>

std::string Trim(const std::string& S) {
  size_t b = 0, e = S.size();
  while (b < e && static_cast<unsigned char>(S[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(S[e - 1]) <= 32) --e;
  return S.substr(b, e - b);
}

namespace {
constexpr const char* kLineBreaks = "\n\r";
}

bool HoldsLineBreak(const std::string& S) { return S.find_first_of(kLineBreaks) != std::string::npos; }

std::string FirstLine(const std::string& S) { return S.substr(0, S.find_first_of(kLineBreaks)); }

std::string UpperCase(const std::string& S) {
  std::string r = S;
  for (char& c : r) c = UpperByte(c);
  return r;
}

std::string LowerCase(const std::string& S) {
  std::string r = S;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

bool FileExists(const std::string& Path) {
  struct stat st;
  return !Path.empty() && stat(Path.c_str(), &st) == 0;
}
