#pragma once
#include <string>
#include "TFileCalls.h"
#include "TSaveResult.h"

// The complete new text of a file, written and flushed to a new file beside it (same directory, with
// the permissions, access list, extended attributes and owner of a model file) so that the old file
// is replaced in one rename.
class TFileBeside {
public:
  // Target is taken as given: a caller that keeps links resolves them first (Resolve). The model
  // is Target itself unless another is named; without one the file mode mask decides the permissions.
  TFileBeside(const std::string& Target, const std::string& Content, const std::string& Model = "");
  TFileBeside(const std::string& Target, const TFileContent& Content, const std::string& Model = "");
  ~TFileBeside();  // removes the new file unless it was committed
  TFileBeside(const TFileBeside&) = delete;
  TFileBeside& operator=(const TFileBeside&) = delete;

  // No error when the new file is written and flushed, else the error number with the file or folder
  // that caused it (EPERM where the model's owner and group cannot be given to the new file; where
  // its access list or attributes cannot, the reason the file system gives).
  int Error() const { return FResult.Error; }
  // Renames the new file over the target and flushes the directory.
  TSaveResult Commit();
  // The rename of Commit has happened (the target holds the new text).
  bool Committed() const { return FResult.Saved; }

  // The path with every symbolic link resolved in Real; 0, or the error number where the path is a
  // link (or names one) that cannot be resolved. A path that is not there at all is itself.
  static int Resolve(const std::string& FileName, std::string& Real);
  static std::string DirectoryOf(const std::string& Path);
  // 0 when Path is missing or its own permissions let the user write it, else the error number: the
  // folder's permissions alone would let the rename replace it.
  static int MayReplace(const std::string& Path);
  // A name of this process's own pattern in Dir, for a file that must not outlive a save.
  static std::string TempName(const std::string& Dir, const std::string& Suffix);
  // 0 where nothing is under the name, not even a link; else EEXIST or the error of looking.
  static int Taken(const std::string& Path);
  // A descriptor that keeps the file under Path from every sweep of leftovers, of any process, until
  // it is closed; -1 where it cannot be opened or locked.
  static int Hold(const std::string& Path);
  // Removes the files of that pattern that ended saves left in Dir, of every process namespace.
  static void RemoveLeftovers(const std::string& Dir);
  // A file of that pattern that holds what the user still needs, and was told so: no later sweep
  // of any process takes it.
  static void Spare(const std::string& Path);

private:
  std::string FTarget;
  std::string FTemp;
  int FHold = -1;
  TSaveResult FResult;
};
