#include "TFileBeside.h"
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include "SysUtils.h"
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

std::set<std::string>& Spared() {
  static std::set<std::string> paths;
  return paths;
}

// Read, not set: umask() would change the mask for every thread of the process for a moment.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.compare(0, 6, "Umask:") == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
  return 022;  // without /proc: the usual mask
}
}  // namespace

TFileBeside::TFileBeside(const std::string& Target, const std::string& Content, const std::string& Model)
    : TFileBeside(Target, TFileContent([&Content](const std::function<bool(const char*, size_t)>& Put) {
                    return Put(Content.data(), Content.size());
                  }), Model) {}

TFileBeside::TFileBeside(const std::string& Target, const TFileContent& Content, const std::string& Model)
    : FTarget(Target) {
  const std::string& model = Model.empty() ? Target : Model;
  struct stat like {};
  const bool modelled = FileCalls.Stat(model.c_str(), &like) == 0;
  if (!modelled && errno != ENOENT) {
    FResult = TSaveResult::Failed(errno, model);
    return;
  }
  const mode_t mode = modelled ? like.st_mode & 07777 : 0666 & ~CurrentUmask();
  const std::string dir = DirectoryOf(Target);
  FTemp = TempName(dir, "XXXXXX");
  int fd = FileCalls.MakeTemp(FTemp.data());
  if (fd < 0) {
    FResult = TSaveResult::Failed(errno, dir);
    FTemp.clear();
    return;
  }
  // The rename must not give the file to another owner: where its owner cannot be kept, no save.
  struct stat made {};
  const bool sameOwner = fstat(fd, &made) == 0 && made.st_uid == like.st_uid && made.st_gid == like.st_gid;
  int error = 0;
  std::string cause = Target;
  if (modelled && !sameOwner && FileCalls.Fchown(fd, like.st_uid, like.st_gid) != 0) error = errno;
  else if (FileCalls.Fchmod(fd, mode) != 0) error = errno;
  // Nor may it widen who reads or writes it: a list or attribute that cannot be kept refuses the save.
  if (error == 0 && modelled) {
    int from = FileCalls.Open(model.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (from < 0) {
      error = errno;
      cause = model;
    } else {
      error = FileCalls.CopyAccess(model, from, FTemp, fd);
      close(from);  // read-only: nothing is lost if closing fails
    }
  }
  if (error == 0) error = FileCalls.WriteAll(fd, Content);
  if (FileCalls.Close(fd) != 0 && error == 0) error = errno;
  if (error != 0) FResult = TSaveResult::Failed(error, cause);
}

TFileBeside::~TFileBeside() {
  if (!FResult.Saved && !FTemp.empty()) FileCalls.Unlink(FTemp.c_str());
}

TSaveResult TFileBeside::Commit() {
  if (FResult.Error != 0) return FResult;
  if (FileCalls.Rename(FTemp.c_str(), FTarget.c_str()) != 0) return FResult = TSaveResult::Failed(errno, FTarget);
  FResult.Saved = true;
  const std::string dir = DirectoryOf(FTarget);
  if (int error = FileCalls.FlushDirectory(dir)) {
    FResult.Error = error;
    FResult.Path = dir;
  }
  return FResult;
}

std::string TFileBeside::RealPath(const std::string& FileName) {
  std::string path = FileName;
  if (char* real = realpath(FileName.c_str(), nullptr)) {
    path = real;
    std::free(real);
  }
  return path;
}

int TFileBeside::MayReplace(const std::string& Path) {
  int fd = FileCalls.Open(Path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? 0 : errno;
  close(fd);  // nothing was written through it
  return 0;
}

std::string TFileBeside::DirectoryOf(const std::string& Path) {
  const std::string folder = ExtractFilePath(Path);
  if (folder.empty()) return ".";
  return folder == "/" ? folder : folder.substr(0, folder.size() - 1);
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
    const std::string path = base + "/" + e->d_name;
    if (pid > 0 && (pid == getpid() || (kill(pid, 0) != 0 && errno == ESRCH)) && !Spared().contains(path))
      FileCalls.Unlink(path.c_str());
  }
  closedir(d);
}

void TFileBeside::Spare(const std::string& Path) { Spared().insert(Path); }
