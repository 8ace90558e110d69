#pragma once
#include <string>
#include "TObject.h"

// The failure to read a file, with its name and the system's error number, or TFileCalls::NotARegularFile
// for a path that names a pipe, a device or the like.
class EReadError : public Exception {
public:
  EReadError(const std::string& FileName, int Error);
  const std::string& FileName() const { return FFileName; }
  int Error() const { return FError; }

private:
  std::string FFileName;
  int FError;
};
