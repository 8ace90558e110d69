#pragma once
#include <cstddef>
#include <cstdint>

// Numbers in 7-bit groups, low group first, the high bit set on every byte but the last: the small
// numbers the line index keeps take one byte.
template <class Bytes> void PutPacked(Bytes& To, std::size_t N) {
  using TByte = typename Bytes::value_type;
  for (; N >= 0x80; N >>= 7) To.push_back(static_cast<TByte>(N | 0x80));
  To.push_back(static_cast<TByte>(N));
}

// Reads a number that PutPacked wrote at P and moves P past it.
template <class Byte> std::size_t TakePacked(const Byte*& P) {
  std::size_t n = 0;
  for (int shift = 0;; shift += 7) {
    auto b = static_cast<std::uint8_t>(*P++);
    n |= static_cast<std::size_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) return n;
  }
}
