#include "BackupFile.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <vector>
#include "AsciiCase.h"
#include "SysUtils.h"
#include "TFileBeside.h"
#include "TFileCalls.h"

namespace {
// Descriptors that keep the files of a save from every sweep of leftovers until the save ends.
class THeld {
public:
  THeld() = default;
  ~THeld() {
    for (int fd : FFds) close(fd);  // read-only or never written
  }
  THeld(const THeld&) = delete;
  THeld& operator=(const THeld&) = delete;
  void Add(int Fd) {
    if (Fd >= 0) FFds.push_back(Fd);
  }

private:
  std::vector<int> FFds;
};

// Puts the whole text of From under the new name To, which no sweep takes while Held lives: a hard
// link where the file system has them, else a flushed copy with From's access. Saved: To is there,
// also where the flush after it failed. A failure that names To names Shown instead.
TSaveResult PutCopy(const std::string& From, const std::string& To, const std::string& Shown, THeld& Held) {
  // Never over a file that is there, a user's or one of the same number in another process namespace.
  if (int error = TFileBeside::Taken(To)) return TSaveResult::Failed(error, Shown);
  // Locked before the name exists: the lock is the file's, so the new name has it from its start.
  Held.Add(TFileBeside::Hold(From));
  if (FileCalls.Link(From.c_str(), To.c_str()) == 0) {
    TSaveResult linked;
    linked.Saved = true;
    return linked;
  }
  if (errno == EEXIST) return TSaveResult::Failed(EEXIST, Shown);
  std::string text;
  // A folder or a pipe in the way is told as what it is; any other failure as one of reading.
  if (int error = FileCalls.ReadAll(From, text))
    return TSaveResult::Failed(error, From, error != EISDIR && error != TFileCalls::NotARegularFile);
  TFileBeside copy(To, text, From);
  TSaveResult made = copy.Commit();
  if (made.Saved) Held.Add(TFileBeside::Hold(To));  // before the copy lets its own lock go
  if (made.Path == To) made.Path = Shown;
  return made;
}

// Puts the whole old text under the backup name in one rename, from a name of ours that holds it.
// Saved: the backup name holds the old text, also where the flush after that failed.
TSaveResult MakeBackup(const std::string& Target, const std::string& Backup, THeld& Held) {
  const std::string dir = TFileBeside::DirectoryOf(Backup);
  const std::string fresh = TFileBeside::TempName(dir, "link");
  TSaveResult made = PutCopy(Target, fresh, Backup, Held);
  if (!made.Saved) return made;
  if (made.Error == 0 && FileCalls.Rename(fresh.c_str(), Backup.c_str()) != 0) made = TSaveResult::Failed(errno, Backup);
  // Still there when a step failed, or when the backup already was a link of the file (a rename
  // between two links of one file does nothing).
  FileCalls.Unlink(fresh.c_str());
  if (made.Error != 0) {
    made.Saved = false;
    return made;
  }
  if (int error = FileCalls.FlushDirectory(dir)) {
    made.Error = error;
    made.Path = dir;
  }
  return made;
}

// Keeps the previous backup under Kept until the save is through; an error refuses the save.
TSaveResult KeepPrevious(const std::string& Backup, const std::string& Kept, THeld& Held) {
  TSaveResult kept = PutCopy(Backup, Kept, Backup, Held);  // the user knows no copy of ours, only the backup
  if (kept.Error != 0 && kept.Saved) FileCalls.Unlink(Kept.c_str());
  kept.Saved = false;  // of the copy, not of the text
  return kept;
}

// A kept previous backup that could not be put back moves to a name of its own beside the backup,
// which no sweep of leftovers takes; where it cannot move it stays, marked so that no sweep of any
// process takes it. Returns where it is.
std::string SpareKept(const std::string& Kept, const std::string& Backup, THeld& Held) {
  for (int n = 1; n <= 9; ++n) {
    const std::string spare = Backup + ".previous" + (n == 1 ? "" : "-" + std::to_string(n));
    struct stat info {};
    if (FileCalls.Stat(spare.c_str(), &info) == 0) continue;  // never over a file of the user's
    TSaveResult put = PutCopy(Kept, spare, spare, Held);
    if (put.Saved && put.Error == 0) {
      FileCalls.Unlink(Kept.c_str());
      return spare;
    }
    if (put.Saved) FileCalls.Unlink(spare.c_str());  // a copy that may not be on the disk
    if (put.Error == EEXIST) continue;
    if (FileCalls.Rename(Kept.c_str(), spare.c_str()) == 0) return spare;
    break;
  }
  TFileBeside::Spare(Kept);
  return Kept;
}

// What the user is told of a link that cannot be resolved: the file it names where that is missing
// (a disk not mounted), else the link itself.
std::string MissingTarget(const std::string& Link, int Error) {
  char buf[4096];
  const ssize_t n = Error == ENOENT ? readlink(Link.c_str(), buf, sizeof buf) : -1;
  if (n <= 0 || static_cast<size_t>(n) == sizeof buf) return Link;
  const std::string named(buf, static_cast<size_t>(n));
  return named[0] == '/' ? named : ExtractFilePath(Link) + named;
}

// Stat through the seam; ENOENT gives 0 and a cleared Exists.
int StatOf(const std::string& Path, struct stat& Info, bool& Exists) {
  Exists = FileCalls.Stat(Path.c_str(), &Info) == 0;
  return Exists || errno == ENOENT ? 0 : errno;
}
}  // namespace

std::string BackupName(const std::string& FileName) {
  const size_t nameStart = ExtractFilePath(FileName).size();
  size_t dot = FileName.rfind('.');
  if (dot == std::string::npos || dot <= nameStart) return FileName + ".bak";
  std::string backup = FileName.substr(0, dot) + ".bak";
  // Equal but for case is the same file where the file system ignores case (FAT).
  return SameText(backup, FileName) ? FileName + ".bak" : backup;
}

TSaveResult SaveWithBackup(const std::string& FileName, const TFileContent& Content) {
  // Resolved once, so that every step below works on the same file; a link that cannot be resolved
  // is never replaced by a file.
  std::string target;
  if (int error = TFileBeside::Resolve(FileName, target)) return TSaveResult::Failed(error, MissingTarget(FileName, error));
  struct stat old {};
  bool existed = false;
  if (int error = StatOf(target, old, existed)) return TSaveResult::Failed(error, target);
  std::string backup = BackupName(FileName);
  bool backupExists = false;
  struct stat previous {};
  for (int tries = 0; existed; ++tries) {
    if (int error = StatOf(backup, previous, backupExists)) return TSaveResult::Failed(error, backup);
    // A link to its own backup name, or a name a case-blind file system finds as the file itself; not
    // a second hard link, as a killed save leaves the backup.
    const bool same = previous.st_dev == old.st_dev && previous.st_ino == old.st_ino && old.st_nlink == 1;
    if (!backupExists || !same || tries == 8) break;
    backup += ".bak";
  }
  if (existed) {
    if (int error = TFileBeside::MayReplace(target)) return TSaveResult::Failed(error, target);
  }
  TFileBeside::RemoveLeftovers(TFileBeside::DirectoryOf(target));
  TFileBeside::RemoveLeftovers(TFileBeside::DirectoryOf(backup));

  // The new text is complete on disk before anything of the old is touched.
  TFileBeside text(target, Content);
  if (text.Error() != 0 || !existed) return text.Commit();
  // Another user's backup could be neither replaced nor restored, nor its links removed, in a sticky folder.
  if (backupExists && geteuid() != 0 && previous.st_uid != geteuid()) return TSaveResult::Failed(EPERM, backup);

  // The previous backup stays reachable under a second name until the new text is in place.
  // A name of each save's own that no file has: never one kept and spared earlier, nor one of the
  // same number in another process namespace.
  THeld held;
  static unsigned saves = 0;
  const std::string dir = TFileBeside::DirectoryOf(backup);
  std::string kept;
  if (backupExists) {
    for (int error = EEXIST; error != 0;) {
      kept = TFileBeside::TempName(dir, std::to_string(++saves) + "-kept");
      error = TFileBeside::Taken(kept);
      if (error != 0 && error != EEXIST) return TSaveResult::Failed(error, dir);
    }
    TSaveResult keeping = KeepPrevious(backup, kept, held);
    if (keeping.Error != 0) return keeping;
  }
  TSaveResult result = MakeBackup(target, backup, held);
  const bool replaced = result.Saved;
  if (result.Error == 0) result = text.Commit();
  else result.Saved = false;
  if (!backupExists) return result;
  // The kept copy goes only where the previous backup is no longer wanted or back in its place (a
  // rename onto its own link leaves it); else the user is told where it is.
  if (result.Saved || !replaced || FileCalls.Rename(kept.c_str(), backup.c_str()) == 0)
    FileCalls.Unlink(kept.c_str());
  else
    result.KeptBackup = SpareKept(kept, backup, held);
  return result;
}
