#pragma once
#include <cstdint>

class TStrings;

// A 128-bit digest of a list of lines, from two unrelated hashes, so that the window can tell
// whether its text still is the file's without keeping a copy of the file.
class TTextFingerprint {
public:
  TTextFingerprint() = default;
  explicit TTextFingerprint(const TStrings& Lines);
  bool operator==(const TTextFingerprint& Other) const = default;

private:
  std::uint64_t FLines = 0;
  std::uint64_t FByLine = 0;
  std::uint64_t FByByte = 0;
};
