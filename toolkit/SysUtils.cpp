/*
 * Byte-wise string and path helpers: trimming, ASCII case mapping, line-break checks, splitting a
 * path at its last slash, and an existence test through stat.
 */
#include "SysUtils.h"
#include <sys/stat.h>

namespace {
// Narrows from both ends; an empty or all-blank S gives an empty view, since the second loop stops
// at b.
template <class TIsBlank> std::string_view TrimmedBy(std::string_view S, TIsBlank IsBlank) {
  size_t b = 0, e = S.size();
  while (b < e && IsBlank(static_cast<unsigned char>(S[b]))) ++b;
  while (e > b && IsBlank(static_cast<unsigned char>(S[e - 1]))) --e;
  return S.substr(b, e - b);
}

constexpr const char* kLineBreaks = "\n\r";
}  // namespace

std::string_view TrimView(std::string_view S) {
  return TrimmedBy(S, [](unsigned char C) { return C <= 32; });
}

std::string Trim(const std::string& S) { return std::string(TrimView(S)); }

std::string TrimSpaces(const std::string& S) {
  return std::string(TrimmedBy(S, [](unsigned char C) { return C == ' '; }));
}

bool HoldsLineBreak(const std::string& S) { return S.find_first_of(kLineBreaks) != std::string::npos; }

// With no line break, find_first_of returns npos, and substr(0, npos) keeps the whole text.
std::string FirstLine(const std::string& S) { return S.substr(0, S.find_first_of(kLineBreaks)); }

std::string UpperCase(const std::string& S) {
  std::string r = S;
  for (char& c : r) c = UpperByte(c);
  return r;
}

std::string LowerCase(const std::string& S) {
  std::string r = S;
  for (char& c : r) c = LowerByte(c);
  return r;
}

std::string ExtractFilePath(const std::string& Path) {
  size_t slash = Path.rfind('/');
  // For "/a/b.txt" slash is 2, giving "/a/"; ExtractFileName then keeps the rest, "b.txt".
  return slash == std::string::npos ? "" : Path.substr(0, slash + 1);
}

std::string ExtractFileName(const std::string& Path) { return Path.substr(ExtractFilePath(Path).size()); }

bool FileExists(const std::string& Path) {
  struct stat st;
  return !Path.empty() && stat(Path.c_str(), &st) == 0;
}
