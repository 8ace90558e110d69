#pragma once
#include <string>
#include "TFileCalls.h"

// The complete new text of a file, written and flushed to a new file beside it (same directory, with
// the permissions and owner of a model file) so that the old file is replaced in one rename.
class TFileBeside {
public:
  // Target is taken as given: a caller that keeps links resolves them first (RealPath). The model
  // is Target itself unless another is named; without one the file mode mask decides the permissions.
  TFileBeside(const std::string& Target, const std::string& Content, const std::string& Model = "");
  TFileBeside(const std::string& Target, const TFileContent& Content, const std::string& Model = "");
  ~TFileBeside();  // removes the new file unless it was committed
  TFileBeside(const TFileBeside&) = delete;
  TFileBeside& operator=(const TFileBeside&) = delete;

  // 0 when the new file is written and flushed, else the error number (EPERM where the model's owner
  // and group cannot be given to the new file).
  int Error() const { return FError; }
  // Renames the new file over the target and flushes the directory; 0 or the error number.
  int Commit();
  // The rename of Commit has happened (the target holds the new text).
  bool Committed() const { return FCommitted; }

  // The path with every symbolic link resolved, or the path itself when it cannot be resolved.
  static std::string RealPath(const std::string& FileName);
  static std::string DirectoryOf(const std::string& Path);
  // A name of this process's own pattern in Dir, for a file that must not outlive a save.
  static std::string TempName(const std::string& Dir, const std::string& Suffix);
  // Removes the files of that pattern that a killed save left in Dir.
  static void RemoveLeftovers(const std::string& Dir);

private:
  std::string FTarget;
  std::string FTemp;
  int FError = 0;
  bool FCommitted = false;
};
