#include "BackupFile.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace {
bool WriteAll(int Fd, const std::string& Content) {
  size_t done = 0;
  while (done < Content.size()) {
    ssize_t n = write(Fd, Content.data() + done, Content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return fsync(Fd) == 0;
}

std::string DirectoryOf(const std::string& FileName) {
  size_t slash = FileName.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : FileName.substr(0, slash);
}

// The old way, for a directory that takes no new file: rename, then write in place.
bool RenameThenWrite(const std::string& FileName, const std::string& Content, bool Exists) {
  if (Exists) std::rename(FileName.c_str(), BackupName(FileName).c_str());
  int fd = open(FileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, Content);
  return close(fd) == 0 && ok;
}
}  // namespace

std::string BackupName(const std::string& FileName) {
  size_t slash = FileName.rfind('/');
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = FileName.rfind('.');
  if (dot == std::string::npos || dot <= nameStart) return FileName + ".bak";
  return FileName.substr(0, dot) + ".bak";
}

bool SaveWithBackup(const std::string& FileName, const std::string& Content) {
  struct stat old;
  bool exists = stat(FileName.c_str(), &old) == 0;
  std::string slash = DirectoryOf(FileName) == "/" ? "" : "/";
  std::string tmpl = DirectoryOf(FileName) + slash + ".vandrel-save-XXXXXX";
  std::vector<char> path(tmpl.begin(), tmpl.end());
  path.push_back('\0');
  int fd = mkstemp(path.data());
  if (fd < 0) {
    if (errno == EACCES || errno == EROFS || errno == EPERM) return RenameThenWrite(FileName, Content, exists);
    return false;
  }
  std::string tmp(path.data());
  mode_t mode;
  if (exists) {
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, Content);
  ok = close(fd) == 0 && ok;
  if (!ok) {
    unlink(tmp.c_str());
    return false;
  }
  std::string backup = BackupName(FileName);
  bool backedUp = exists && std::rename(FileName.c_str(), backup.c_str()) == 0;
  if (std::rename(tmp.c_str(), FileName.c_str()) != 0) {
    if (backedUp) std::rename(backup.c_str(), FileName.c_str());
    unlink(tmp.c_str());
    return false;
  }
  return true;
}
