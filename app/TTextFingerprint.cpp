#include "TTextFingerprint.h"
#include <functional>
#include <string>
#include <string_view>
#include "Fnv1a.h"
#include "TStrings.h"

namespace {
// The finalizer of splitmix64: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t X) {
  X = (X ^ (X >> 30)) * 0xbf58476d1ce4e5b9ULL;
  X = (X ^ (X >> 27)) * 0x94d049bb133111ebULL;
  return X ^ (X >> 31);
}

}  // namespace

TTextFingerprint::TTextFingerprint(const TStrings& Lines) {
  FByByte = kFnv1aStart;
  int count = Lines.Count();
  FLines = static_cast<std::uint64_t>(count);
  for (int i = 0; i < count; ++i) {
    std::string line = Lines.Get(i);
    // Each line's length goes in too, so that moving bytes across a line end changes both hashes.
    std::uint64_t length = line.size();
    FByLine = Mix(FByLine + std::hash<std::string_view>{}(line) + Mix(length + static_cast<std::uint64_t>(i)));
    FByByte = Fnv1a(FByByte, reinterpret_cast<const char*>(&length), sizeof length);
    FByByte = Fnv1a(FByByte, line.data(), line.size());
  }
}
