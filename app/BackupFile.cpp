#include "BackupFile.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include "SysUtils.h"
#include "TFileBeside.h"
#include "TFileCalls.h"

namespace {
// Puts the whole old text under the backup name: a hard link where the file system has them,
// else a flushed copy; either way the backup name changes in one rename. Saved: the backup name
// holds the old text, also where the flush after that failed.
TSaveResult MakeBackup(const std::string& Target, const std::string& Backup) {
  const std::string dir = TFileBeside::DirectoryOf(Backup);
  const std::string linked = TFileBeside::TempName(dir, "link");
  if (FileCalls.Link(Target.c_str(), linked.c_str()) == 0) {
    TSaveResult made;
    if (FileCalls.Rename(linked.c_str(), Backup.c_str()) != 0) made = TSaveResult::Failed(errno, Backup);
    // Still there when the rename failed, or when the backup already was a link of the file (a
    // rename between two links of one file does nothing).
    FileCalls.Unlink(linked.c_str());
    if (made.Error != 0) return made;
    made.Saved = true;
    if (int error = FileCalls.FlushDirectory(dir)) {
      made.Error = error;
      made.Path = dir;
    }
    return made;
  }
  std::string old;
  if (int error = FileCalls.ReadAll(Target, old)) return TSaveResult::Failed(error, Target);
  TFileBeside copy(Backup, old, Target);
  return copy.Commit();
}

// Keeps the previous backup under Kept until the save is through: a second link, or where the file
// system has no links (FAT) a copy; an error refuses the save.
TSaveResult KeepPrevious(const std::string& Backup, const std::string& Kept) {
  if (FileCalls.Link(Backup.c_str(), Kept.c_str()) == 0) return {};
  std::string previous;
  if (int error = FileCalls.ReadAll(Backup, previous)) return TSaveResult::Failed(error, Backup);
  TFileBeside copy(Kept, previous, Backup);
  TSaveResult kept = copy.Commit();
  if (kept.Error != 0 && copy.Committed()) FileCalls.Unlink(Kept.c_str());
  if (kept.Path == Kept) kept.Path = Backup;  // the user knows no copy of ours, only the backup
  kept.Saved = false;  // of the copy, not of the text
  return kept;
}

// A kept previous backup that could not be put back moves to a name of its own beside the backup,
// which no sweep of leftovers takes; where it cannot move it stays, spared by this process's sweeps.
// Returns where it is.
std::string SpareKept(const std::string& Kept, const std::string& Backup) {
  for (int n = 1; n <= 9; ++n) {
    const std::string spare = Backup + ".previous" + (n == 1 ? "" : "-" + std::to_string(n));
    struct stat info {};
    if (FileCalls.Stat(spare.c_str(), &info) == 0) continue;  // never over a file of the user's
    if (FileCalls.Link(Kept.c_str(), spare.c_str()) == 0) {
      FileCalls.Unlink(Kept.c_str());
      return spare;
    }
    if (errno != EEXIST && FileCalls.Rename(Kept.c_str(), spare.c_str()) == 0) return spare;
    if (errno != EEXIST) break;
  }
  TFileBeside::Spare(Kept);
  return Kept;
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
  return UpperCase(backup) == UpperCase(FileName) ? FileName + ".bak" : backup;
}

TSaveResult SaveWithBackup(const std::string& FileName, const TFileContent& Content) {
  // Resolved once, so that every step below works on the same file.
  const std::string target = TFileBeside::RealPath(FileName);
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
  // A name of each save's own, so that a copy kept and spared by an earlier save is never reused.
  static unsigned saves = 0;
  const std::string kept = TFileBeside::TempName(TFileBeside::DirectoryOf(backup), std::to_string(++saves) + "-kept");
  if (backupExists) {
    TSaveResult keeping = KeepPrevious(backup, kept);
    if (keeping.Error != 0) return keeping;
  }
  TSaveResult result = MakeBackup(target, backup);
  const bool replaced = result.Saved;
  if (result.Error == 0) result = text.Commit();
  else result.Saved = false;
  if (!backupExists) return result;
  // The kept copy goes only where the previous backup is no longer wanted or back in its place (a
  // rename onto its own link leaves it); else the user is told where it is.
  if (result.Saved || !replaced || FileCalls.Rename(kept.c_str(), backup.c_str()) == 0)
    FileCalls.Unlink(kept.c_str());
  else
    result.KeptBackup = SpareKept(kept, backup);
  return result;
}
