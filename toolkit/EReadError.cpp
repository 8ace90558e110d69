/*
 * Builds the exception message from the file name and the system error's text.
 */
#include "EReadError.h"
#include "TFileCalls.h"

EReadError::EReadError(const std::string& FileName, int Error)
    : Exception("Cannot read file \"" + FileName + "\": " + TFileCalls::ErrorText(Error)),
      FFileName(FileName),
      FError(Error) {}
