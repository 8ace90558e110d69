#include "BackupFile.h"
#include <sys/stat.h>
#include <unistd.h>
#include "TFileBeside.h"
#include "TFileCalls.h"

namespace {
// Puts the whole old text under the backup name: a hard link where the file system has them,
// else a flushed copy; either way the backup name changes in one rename.
int MakeBackup(const std::string& Target, const std::string& Backup) {
  const std::string dir = TFileBeside::DirectoryOf(Backup);
  const std::string linked = TFileBeside::TempName(dir, "link");
  if (FileCalls.Link(Target.c_str(), linked.c_str()) == 0) {
    int error = FileCalls.Rename(linked.c_str(), Backup.c_str()) == 0 ? 0 : errno;
    unlink(linked.c_str());  // still there when the rename failed
    return error != 0 ? error : FileCalls.FlushDirectory(dir);
  }
  std::string old;
  if (int error = FileCalls.ReadAll(Target, old)) return error;
  TFileBeside copy(Backup, old, Target);
  return copy.Commit();
}
}  // namespace

std::string BackupName(const std::string& FileName) {
  size_t slash = FileName.rfind('/');
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = FileName.rfind('.');
  if (dot == std::string::npos || dot <= nameStart) return FileName + ".bak";
  std::string backup = FileName.substr(0, dot) + ".bak";
  return backup == FileName ? FileName + ".bak" : backup;
}

int SaveWithBackup(const std::string& FileName, const std::string& Content) {
  return SaveWithBackup(FileName, [&Content](const std::function<bool(const char*, size_t)>& Put) {
    return Put(Content.data(), Content.size());
  });
}

int SaveWithBackup(const std::string& FileName, const TFileContent& Content) {
  // Resolved once, so that every step below works on the same file.
  const std::string target = TFileBeside::RealPath(FileName);
  std::string backup = BackupName(FileName);
  struct stat old {};
  const bool existed = stat(target.c_str(), &old) == 0;
  if (TFileBeside::RealPath(backup) == target) backup += ".bak";  // a link to its own backup name
  TFileBeside::RemoveLeftovers(TFileBeside::DirectoryOf(target));
  TFileBeside::RemoveLeftovers(TFileBeside::DirectoryOf(backup));

  // The new text is complete on disk before anything of the old is touched.
  TFileBeside text(target, Content);
  if (text.Error() != 0 || !existed) return text.Commit();

  // The previous backup stays reachable under a second name until the new text is in place.
  const std::string kept = TFileBeside::TempName(TFileBeside::DirectoryOf(backup), "kept");
  const bool keeping = FileCalls.Link(backup.c_str(), kept.c_str()) == 0;
  int error = MakeBackup(target, backup);
  if (error == 0) error = text.Commit();
  if (error != 0 && !text.Committed() && keeping) FileCalls.Rename(kept.c_str(), backup.c_str());
  if (keeping) unlink(kept.c_str());
  return error;
}
