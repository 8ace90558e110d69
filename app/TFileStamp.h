#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include "Fnv1a.h"

// What a file on disk was like when the window last read or wrote it: whether it was there, its
// size, its modification time and a digest of its bytes, so that a save can tell whether someone
// else has changed it since.
class TFileStamp {
public:
  TFileStamp() = default;  // no file
  // The file as it is now; read whole for its digest.
  static TFileStamp Of(const std::string& Path);
  // The file as it is now, whose bytes were just written with the digest Digest.
  static TFileStamp Written(const std::string& Path, std::uint64_t Digest);
  // The digest of bytes handed out piece by piece: start with EmptyDigest, add each piece in order.
  static constexpr std::uint64_t EmptyDigest = kFnv1aStart;
  static std::uint64_t AddToDigest(std::uint64_t Digest, const char* Data, std::size_t Size) {
    return Fnv1a(Digest, Data, Size);
  }
  bool Exists() const { return FExists; }
  bool operator==(const TFileStamp& Other) const = default;

private:
  TFileStamp(std::int64_t Size, std::int64_t Seconds, std::int64_t Nanoseconds)
      : FExists(true), FSize(Size), FSeconds(Seconds), FNanoseconds(Nanoseconds) {}
  bool FExists = false;
  bool FRead = false;  // the digest was taken
  std::int64_t FSize = 0, FSeconds = 0, FNanoseconds = 0;
  std::uint64_t FDigest = 0;
};
