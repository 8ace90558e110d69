#include "TTextFingerprint.h"
#include <functional>
#include <string>
#include <string_view>
#include "TStrings.h"

namespace {
// The finalizer of splitmix64: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t X) {
  X = (X ^ (X >> 30)) * 0xbf58476d1ce4e5b9ULL;
  X = (X ^ (X >> 27)) * 0x94d049bb133111ebULL;
  return X ^ (X >> 31);
}

// FNV-1a, one byte at a time.
std::uint64_t Fnv(std::uint64_t H, const char* Bytes, std::size_t N) {
  for (std::size_t i = 0; i < N; ++i) H = (H ^ static_cast<unsigned char>(Bytes[i])) * 0x100000001b3ULL;
  return H;
}
}  // namespace

TTextFingerprint::TTextFingerprint(const TStrings& Lines) {
  FByByte = 0xcbf29ce484222325ULL;
  int count = Lines.Count();
  FLines = static_cast<std::uint64_t>(count);
  for (int i = 0; i < count; ++i) {
    std::string line = Lines.Get(i);
    // Each line's length goes in too, so that moving bytes across a line end changes both hashes.
    std::uint64_t length = line.size();
    FByLine = Mix(FByLine + std::hash<std::string_view>{}(line) + Mix(length + static_cast<std::uint64_t>(i)));
    FByByte = Fnv(FByByte, reinterpret_cast<const char*>(&length), sizeof length);
    FByByte = Fnv(FByByte, line.data(), line.size());
  }
}
