#include "TFileBeside.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {
int WriteAll(int Fd, const std::string& Data) {
  for (size_t done = 0; done < Data.size();) {
    ssize_t n = write(Fd, Data.data() + done, Data.size() - done);
    if (n >= 0) done += static_cast<size_t>(n);
    else if (errno != EINTR) return errno;
  }
  return fsync(Fd) == 0 ? 0 : errno;
}

std::string DirectoryOf(const std::string& Path) {
  size_t slash = Path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : Path.substr(0, slash);
}
}  // namespace

TFileBeside::TFileBeside(const std::string& FileName, const std::string& Content) : FTarget(FileName) {
  if (char* real = realpath(FileName.c_str(), nullptr)) {
    FTarget = real;
    std::free(real);
  }
  struct stat old {};
  FExisted = stat(FTarget.c_str(), &old) == 0;
  mode_t mode;
  if (FExisted) {
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  std::string dir = DirectoryOf(FTarget);
  FTemp = (dir == "/" ? "" : dir) + "/.vandrel-new-XXXXXX";
  int fd = mkstemp(FTemp.data());
  if (fd < 0) {
    FError = errno;
    FDirectoryRefused = FError == EACCES || FError == EROFS || FError == EPERM;
    FTemp.clear();
    return;
  }
  // Ownership is kept where we may; a file we may not give back stays ours.
  if (FExisted && fchown(fd, old.st_uid, old.st_gid) != 0) { /* not permitted */ }
  FError = fchmod(fd, mode) == 0 ? WriteAll(fd, Content) : errno;
  if (close(fd) != 0 && FError == 0) FError = errno;
}

TFileBeside::~TFileBeside() {
  if (!FCommitted && !FTemp.empty()) unlink(FTemp.c_str());
}

int TFileBeside::Commit() {
  if (FError != 0) return FError;
  if (std::rename(FTemp.c_str(), FTarget.c_str()) != 0) return errno;
  FCommitted = true;
  // Make the rename itself durable; nothing to undo if that fails.
  int d = open(DirectoryOf(FTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d >= 0) {
    fsync(d);
    close(d);
  }
  return 0;
}
