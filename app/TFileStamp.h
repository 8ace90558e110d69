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
  // The file as it is now, whose Size bytes were just written with the digest Digest; where it cannot
  // be looked at, its time is left out of every comparison.
  static TFileStamp Written(const std::string& Path, std::uint64_t Digest, std::int64_t Size);
  // The digest of bytes handed out piece by piece: start with EmptyDigest, add each piece in order.
  static constexpr std::uint64_t EmptyDigest = kFnv1aStart;
  static std::uint64_t AddToDigest(std::uint64_t Digest, const char* Data, std::size_t Size) {
    return Fnv1a(Digest, Data, Size);
  }
  bool Exists() const { return FExists; }
  // 0, or the error number of a file that is there but could not be opened or read to its end.
  int Error() const { return FError; }
  bool operator==(const TFileStamp& Other) const;

private:
  TFileStamp(std::int64_t Size, std::int64_t Seconds, std::int64_t Nanoseconds)
      : FExists(true), FTimed(true), FSize(Size), FSeconds(Seconds), FNanoseconds(Nanoseconds) {}
  bool FExists = false;
  bool FTimed = false;  // size and time come from the file system
  bool FRead = false;   // the digest was taken
  int FError = 0;
  std::int64_t FSize = 0, FSeconds = 0, FNanoseconds = 0;
  std::uint64_t FDigest = 0;
};
