// ValInt against a model of the number syntax written from its rules, not from the code.
#include <cstdint>
#include <string>
#include "FuzzSupport.h"
#include "ValInt.h"

namespace {
int DigitValue(char c) {
  static const std::string digits = "0123456789abcdef";
  char lower = (c >= 'A' && c <= 'F') ? char(c - 'A' + 'a') : c;
  size_t at = digits.find(lower);
  return at == std::string::npos || c == '\0' ? -1 : int(at);
}

// The rules in their own terms: the text is cut into blanks, sign, prefix, zeros and digits.
std::int32_t Model(const std::string& S) {
  if (S.size() > 255) return 0;
  std::string rest = S.substr(S.find_first_not_of(" \t") == std::string::npos ? S.size()
                                                                               : S.find_first_not_of(" \t"));
  bool minus = false;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    minus = rest[0] == '-';
    rest.erase(0, 1);
  }
  int base = 10;
  if (rest.rfind("0x", 0) == 0 || rest.rfind("0X", 0) == 0) {
    base = 16;
    rest.erase(0, 2);
  } else if (!rest.empty() && std::string("$xX%&").find(rest[0]) != std::string::npos) {
    base = rest[0] == '%' ? 2 : rest[0] == '&' ? 8 : 16;
    rest.erase(0, 1);
  }
  // Zeros go while another character follows; what is left must then say something.
  while (rest.size() > 1 && rest[0] == '0') rest.erase(0, 1);
  if (rest.empty()) return 0;
  // A NUL ends the number.
  rest = rest.substr(0, rest.find('\0'));
  // The magnitude in a wide type; any digit beyond the limit is refused right there.
  const unsigned __int128 limit = base == 10 ? (minus ? 2147483648u : 2147483647u) : 4294967295u;
  unsigned __int128 m = 0;
  for (char c : rest) {
    int d = DigitValue(c);
    if (d < 0 || d >= base) return 0;
    m = m * unsigned(base) + unsigned(d);
    if (m > limit) return 0;
  }
  std::int64_t v = static_cast<std::int64_t>(m);
  if (minus) v = -v;
  // Read as 32-bit two's complement.
  v = ((v % 4294967296LL) + 4294967296LL) % 4294967296LL;
  return static_cast<std::int32_t>(v >= 2147483648LL ? v - 4294967296LL : v);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  std::string s(reinterpret_cast<const char*>(Data), Size);
  std::int32_t got = ValInt(s), want = Model(s);
  FUZZ_CHECK(got == want, "ValInt(" + Escaped(s) + ") = " + std::to_string(got) + ", the rules say " +
                              std::to_string(want));
  return 0;
}
