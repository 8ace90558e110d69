#pragma once
#include <string>

// The complete new text of a file, written to a new file beside it (same directory, the old file's
// permissions and owner) so that the old file is replaced only once the new one is whole.
class TFileBeside {
public:
  TFileBeside(const std::string& FileName, const std::string& Content);
  ~TFileBeside();  // removes the new file unless it was committed
  TFileBeside(const TFileBeside&) = delete;
  TFileBeside& operator=(const TFileBeside&) = delete;

  // 0 when the new file is written, else the error number.
  int Error() const { return FError; }
  // The directory takes no new file at all (no right to write it, read-only).
  bool DirectoryRefused() const { return FDirectoryRefused; }
  // The file that is replaced: the named one with symbolic links resolved, so a link stays a link.
  const std::string& Target() const { return FTarget; }
  bool TargetExisted() const { return FExisted; }
  // Renames the new file over the target; 0 or the error number.
  int Commit();

private:
  std::string FTarget;
  std::string FTemp;
  int FError = 0;
  bool FDirectoryRefused = false;
  bool FExisted = false;
  bool FCommitted = false;
};
