/*
 * Parses leading blanks, a sign and an optional base prefix ($, x or 0x for hex, % for binary, &
 * for octal), then digits. A stray character, a digit beyond the base, an overflow or an empty
 * number gives 0.
 */
#include "ValInt.h"

std::int32_t ValInt(const std::string& S) {
  if (S.size() > 255) return 0;
  size_t i = 0, n = S.size();
  while (i < n && (S[i] == ' ' || S[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (S[i] == '-' || S[i] == '+')) negative = S[i++] == '-';
  unsigned base = 10;
  if (i < n) {
    char c = S[i];
    if (c == '$' || c == 'x' || c == 'X') { base = 16; ++i; }
    else if (c == '%') { base = 2; ++i; }
    else if (c == '&') { base = 8; ++i; }
    else if (c == '0' && i + 1 < n && (S[i + 1] == 'x' || S[i + 1] == 'X')) { base = 16; i += 2; }
  }
  while (i + 1 < n && S[i] == '0') ++i;
  // A sign or prefix with no digits after it gives 0.
  if (i >= n) return 0;
  // For example, "-2147483648" parses but "2147483648" gives 0, while "$FFFFFFFF" gives -1.
  const std::uint64_t limit = base == 10 ? (negative ? 2147483648ULL : 2147483647ULL) : 4294967295ULL;
  std::uint64_t m = 0;
  for (; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(S[i]);
    if (c == 0) break;
    unsigned d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else return 0;
    if (d >= base) return 0;
    m = m * base + d;
    if (m > limit) return 0;
  }
  std::uint32_t u = static_cast<std::uint32_t>(m);
  // Negating in unsigned arithmetic keeps 2147483648 from overflowing.
  if (negative) u = 0u - u;
  return static_cast<std::int32_t>(u);
}
