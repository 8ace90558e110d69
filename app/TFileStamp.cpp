#include "TFileStamp.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include "TFileCalls.h"

TFileStamp TFileStamp::Of(const std::string& Path) {
  TFileStamp s;
  int fd = FileCalls.Open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat info {};
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return s;  // nothing there that a save could lose
    // There but not to be opened: a failure to read it, with its size and time where they can be seen.
    if (FileCalls.Stat(Path.c_str(), &info) == 0) s = TFileStamp(info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    s.FExists = true;
    s.FError = error;
    return s;
  }
  if (fstat(fd, &info) != 0) {
    s.FError = errno;
  } else if (S_ISREG(info.st_mode)) {  // only a regular file is read: a device such as /dev/zero never ends
    s = TFileStamp(info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    std::uint64_t digest = EmptyDigest;
    char buf[65536];
    for (;;) {
      ssize_t n = FileCalls.Read(fd, buf, sizeof buf);
      if (n > 0) digest = AddToDigest(digest, buf, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR) {
        s.FRead = n == 0;
        s.FError = n == 0 ? 0 : errno;
        break;
      }
    }
    if (s.FRead) s.FDigest = digest;
  }
  close(fd);  // read-only: nothing is lost if closing fails
  return s;
}

TFileStamp TFileStamp::Written(const std::string& Path, std::uint64_t Digest, std::int64_t Size) {
  TFileStamp s;
  struct stat info {};
  if (FileCalls.Stat(Path.c_str(), &info) == 0) {
    s = TFileStamp(info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
  } else {
    s.FExists = true;
    s.FSize = Size;
  }
  s.FRead = true;
  s.FDigest = Digest;
  return s;
}

bool TFileStamp::operator==(const TFileStamp& Other) const {
  const bool sameTime = !FTimed || !Other.FTimed || (FSeconds == Other.FSeconds && FNanoseconds == Other.FNanoseconds);
  return FExists == Other.FExists && FSize == Other.FSize && FRead == Other.FRead && FDigest == Other.FDigest &&
         FError == Other.FError && sameTime;
}
