#pragma once
#include <cstddef>
#include <cstdint>

// FNV-1a over 64 bits, one byte at a time: not secret, only sure to change when the bytes do.
constexpr std::uint64_t kFnv1aStart = 0xcbf29ce484222325ULL;

inline std::uint64_t Fnv1a(std::uint64_t Hash, const char* Bytes, std::size_t Size) {
  for (std::size_t i = 0; i < Size; ++i) Hash = (Hash ^ static_cast<unsigned char>(Bytes[i])) * 0x100000001b3ULL;
  return Hash;
}
