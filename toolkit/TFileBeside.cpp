#include "TFileBeside.h"
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include "TFileCalls.h"

namespace {
const std::string Prefix = ".vandrel-";

// The process that made a file of our pattern, or 0 when the name is not of it.
pid_t OwnerOf(const std::string& Name) {
  if (Name.compare(0, Prefix.size(), Prefix) != 0) return 0;
  size_t i = Prefix.size(), end = Name.find('-', i);
  if (end == std::string::npos || end == i || end - i > 9 || end + 1 >= Name.size()) return 0;
  pid_t pid = 0;
  for (; i < end; ++i) {
    if (Name[i] < '0' || Name[i] > '9') return 0;
    pid = pid * 10 + (Name[i] - '0');
  }
  return pid;
}
}  // namespace

TFileBeside::TFileBeside(const std::string& Target, const std::string& Content, const std::string& Model)
    : TFileBeside(Target, TFileContent([&Content](const std::function<bool(const char*, size_t)>& Put) {
                    return Put(Content.data(), Content.size());
                  }), Model) {}

TFileBeside::TFileBeside(const std::string& Target, const TFileContent& Content, const std::string& Model)
    : FTarget(Target) {
  struct stat like {};
  bool modelled = stat((Model.empty() ? Target : Model).c_str(), &like) == 0;
  mode_t mode;
  if (modelled) {
    mode = like.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  FTemp = TempName(DirectoryOf(Target), "XXXXXX");
  int fd = FileCalls.MakeTemp(FTemp.data());
  if (fd < 0) {
    FError = errno;
    FDirectoryRefused = FError == EACCES || FError == EROFS || FError == EPERM;
    FTemp.clear();
    return;
  }
  // Ownership is kept where we may; a file we may not give back stays ours.
  if (modelled && fchown(fd, like.st_uid, like.st_gid) != 0) { /* not permitted */ }
  FError = fchmod(fd, mode) == 0 ? FileCalls.WriteAll(fd, Content) : errno;
  if (FileCalls.Close(fd) != 0 && FError == 0) FError = errno;
}

TFileBeside::~TFileBeside() {
  if (!FCommitted && !FTemp.empty()) unlink(FTemp.c_str());
}

int TFileBeside::Commit() {
  if (FError != 0) return FError;
  if (FileCalls.Rename(FTemp.c_str(), FTarget.c_str()) != 0) return errno;
  FCommitted = true;
  return FileCalls.FlushDirectory(DirectoryOf(FTarget));
}

std::string TFileBeside::RealPath(const std::string& FileName) {
  std::string path = FileName;
  if (char* real = realpath(FileName.c_str(), nullptr)) {
    path = real;
    std::free(real);
  }
  return path;
}

std::string TFileBeside::DirectoryOf(const std::string& Path) {
  size_t slash = Path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : Path.substr(0, slash);
}

std::string TFileBeside::TempName(const std::string& Dir, const std::string& Suffix) {
  return (Dir == "/" ? "" : Dir) + "/" + Prefix + std::to_string(getpid()) + "-" + Suffix;
}

void TFileBeside::RemoveLeftovers(const std::string& Dir) {
  DIR* d = opendir(Dir.c_str());
  if (!d) return;
  std::string base = Dir == "/" ? "" : Dir;
  // Only a save of a process that has ended, or our own (none runs while the next begins).
  while (dirent* e = readdir(d)) {
    pid_t pid = OwnerOf(e->d_name);
    if (pid > 0 && (pid == getpid() || (kill(pid, 0) != 0 && errno == ESRCH)))
      unlink((base + "/" + e->d_name).c_str());
  }
  closedir(d);
}
