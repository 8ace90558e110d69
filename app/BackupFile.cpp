#include "BackupFile.h"
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include "TFileBeside.h"

namespace {
// The old way, for a directory that takes no new file: rename, then write in place.
bool RenameThenWrite(const std::string& FileName, const std::string& Content, bool Exists) {
  if (Exists) std::rename(FileName.c_str(), BackupName(FileName).c_str());
  int fd = open(FileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  for (size_t done = 0; ok && done < Content.size();) {
    ssize_t n = write(fd, Content.data() + done, Content.size() - done);
    if (n >= 0) done += static_cast<size_t>(n);
    else ok = errno == EINTR;
  }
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
  TFileBeside file(FileName, Content);
  if (file.DirectoryRefused()) return RenameThenWrite(file.Target(), Content, file.TargetExisted());
  if (file.Error()) return false;
  std::string backup = BackupName(file.Target());
  bool backedUp = file.TargetExisted() && std::rename(file.Target().c_str(), backup.c_str()) == 0;
  if (file.Commit() != 0) {
    if (backedUp) std::rename(backup.c_str(), file.Target().c_str());
    return false;
  }
  return true;
}
