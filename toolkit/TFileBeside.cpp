#include "TFileBeside.h"
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <vector>
#include "SysUtils.h"
#include "TFileCalls.h"

namespace {
const std::string Prefix = ".vandrel-", Told = "-told";

// The names this program gives its files: ".vandrel-<pid>-" and then the six letters and digits of
// mkstemp (a new text), "link" (a new backup), "<n>-kept" (a previous backup kept during a save) or
// "<n>-kept-told" (the mark of a kept one that a message named).
enum class TKind { None, Temp, Link, Kept, Told };

bool Digits(const std::string& S, size_t From, size_t To) {
  if (From >= To || To - From > 9 || S[From] == '0') return false;
  for (size_t i = From; i < To; ++i)
    if (S[i] < '0' || S[i] > '9') return false;
  return true;
}

bool LetterOrDigit(char C) { return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }

// What a name is of ours, with the process that made it; None for every other name, also one that
// only starts like ours.
TKind KindOf(const std::string& Name, pid_t& Owner) {
  if (Name.compare(0, Prefix.size(), Prefix) != 0) return TKind::None;
  const size_t at = Prefix.size(), dash = Name.find('-', at);
  if (dash == std::string::npos || !Digits(Name, at, dash)) return TKind::None;
  Owner = static_cast<pid_t>(std::stol(Name.substr(at, dash - at)));
  const std::string rest = Name.substr(dash + 1);
  if (rest == "link") return TKind::Link;
  if (rest.size() == 6 && std::all_of(rest.begin(), rest.end(), LetterOrDigit)) return TKind::Temp;
  const size_t n = rest.find('-');
  if (n == std::string::npos || !Digits(rest, 0, n)) return TKind::None;
  if (rest.compare(n, std::string::npos, "-kept") == 0) return TKind::Kept;
  if (rest.compare(n, std::string::npos, "-kept" + Told) == 0) return TKind::Told;
  return TKind::None;
}

std::set<std::string>& Spared() {
  static std::set<std::string> paths;
  return paths;
}

// A lock needs a descriptor, but not the right to read: a file the user may only write is opened so.
int OpenToLock(const std::string& Path) {
  const int how = O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
  int fd = open(Path.c_str(), O_RDONLY | how);
  if (fd < 0 && errno == EACCES) fd = open(Path.c_str(), O_WRONLY | how);
  return fd;
}

// Shared, so that the saves of several processes may hold one file; a sweep, which takes its lock
// only for a moment, is waited for, and another program's lock not for long.
bool LockShared(int Fd) {
  for (int tries = 0; tries < 200; ++tries) {
    if (flock(Fd, LOCK_SH | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    usleep(5000);
  }
  return false;
}

// Only a file that no save holds, and that still is the one under the name when locked.
void RemoveUnused(const std::string& Path) {
  const int fd = OpenToLock(Path);
  if (fd < 0) return;
  struct stat held {}, named {};
  if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
      lstat(Path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
    FileCalls.Unlink(Path.c_str());
  close(fd);  // read-only or never written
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
  int fd = -1;
  struct stat made {};
  for (int tries = 0;; ++tries) {
    FTemp = TempName(dir, "XXXXXX");
    fd = FileCalls.MakeTemp(FTemp.data());
    if (fd < 0) {
      FResult = TSaveResult::Failed(errno, dir);
      FTemp.clear();
      return;
    }
    // Held through a second descriptor, which outlives the close after writing. Until the lock a
    // sweep of another process namespace may take the file: then it has no name left, and another is made.
    FHold = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (FHold >= 0 && !LockShared(FHold)) {
      close(FHold);
      FHold = -1;
    }
    const bool named = fstat(fd, &made) != 0 || made.st_nlink > 0;
    if (named || tries == 3) break;
    close(FHold);
    FHold = -1;
    close(fd);  // nothing written
  }
  // The rename must not give the file to another owner: where its owner cannot be kept, no save.
  const bool sameOwner = made.st_uid == like.st_uid && made.st_gid == like.st_gid;
  int error = 0;
  bool reading = false;
  std::string cause = Target;
  // Made with no rights for group and others (0600); the access of the model follows in one step, so
  // that no one holds a right on the way that the old file did not give.
  if (modelled && !sameOwner && FileCalls.Fchown(fd, like.st_uid, like.st_gid) != 0) error = errno;
  else if (!modelled && FileCalls.Fchmod(fd, mode) != 0) error = errno;
  if (error == 0 && modelled) {
    int from = FileCalls.Open(model.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (from < 0) {
      error = errno;
      cause = model;
      reading = true;
    } else {
      error = FileCalls.CopyAccess(model, from, FTemp, fd);
      close(from);  // read-only: nothing is lost if closing fails
    }
  }
  if (error == 0) error = FileCalls.WriteAll(fd, Content);
  if (FileCalls.Close(fd) != 0 && error == 0) error = errno;
  if (error != 0) FResult = TSaveResult::Failed(error, cause, reading);
}

TFileBeside::~TFileBeside() {
  if (!FResult.Saved && !FTemp.empty()) FileCalls.Unlink(FTemp.c_str());
  if (FHold >= 0) close(FHold);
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

int TFileBeside::Resolve(const std::string& FileName, std::string& Real) {
  if (char* real = FileCalls.RealPath(FileName.c_str())) {
    Real = real;
    std::free(real);
    return 0;
  }
  const int error = errno;
  // Only a name with nothing under it is a new file; a link whose target is missing is no new file.
  struct stat info {};
  if (FileCalls.Lstat(FileName.c_str(), &info) == 0) return error;
  if (errno != ENOENT) return errno;
  Real = FileName;
  return 0;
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

int TFileBeside::Taken(const std::string& Path) {
  struct stat info {};
  if (FileCalls.Lstat(Path.c_str(), &info) == 0) return EEXIST;
  return errno == ENOENT ? 0 : errno;
}

int TFileBeside::Hold(const std::string& Path) {
  const int fd = OpenToLock(Path);
  if (fd >= 0 && !LockShared(fd)) {
    close(fd);
    return -1;
  }
  return fd;
}

void TFileBeside::RemoveLeftovers(const std::string& Dir) {
  DIR* d = opendir(Dir.c_str());
  if (!d) return;
  const std::string base = Dir == "/" ? "" : Dir;
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) names.emplace_back(e->d_name);
  closedir(d);
  for (const std::string& name : names) {
    pid_t owner = 0;
    const TKind kind = KindOf(name, owner);
    const std::string path = base + "/" + name;
    // A process of this namespace that still runs may be saving; one of another namespace holds its
    // files locked. A kept backup that a message named stays, and so does its mark.
    if (kind == TKind::None || Spared().contains(path)) continue;
    if (owner != getpid() && !(kill(owner, 0) != 0 && errno == ESRCH)) continue;
    if (kind == TKind::Kept && Taken(path + Told) != 0) continue;
    if (kind == TKind::Told && Taken(path.substr(0, path.size() - Told.size())) != 0) continue;
    RemoveUnused(path);
  }
}

void TFileBeside::Spare(const std::string& Path) {
  Spared().insert(Path);
  const std::string mark = Path + Told;
  const int fd = FileCalls.Open(mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) FileCalls.Close(fd);
}
