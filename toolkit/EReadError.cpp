#include "EReadError.h"
#include <cstring>
#include "TFileCalls.h"

EReadError::EReadError(const std::string& FileName, int Error)
    : Exception("Cannot read file \"" + FileName + "\": " + Reason(Error)), FFileName(FileName), FError(Error) {}

std::string EReadError::Reason(int Error) {
  return Error == TFileCalls::NotARegularFile ? "Not a regular file" : std::strerror(Error);
}
