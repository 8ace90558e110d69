#pragma once
#include <string>

// How a save of a file went: the error number (0 for none) with the file or folder that caused it,
// and whether the new text is in place, in which case the error only says that it may not be on the
// disk yet.
struct TSaveResult {
  int Error = 0;
  std::string Path;
  bool Saved = false;
  // Where the previous backup is kept when a failed save could not put it back in its place.
  std::string KeptBackup;
  // The step that failed was reading Path (the user may write it but not read it, for instance).
  bool Unreadable = false;

  static TSaveResult Failed(int Error, const std::string& Path, bool Reading = false) {
    return {Error, Path, false, {}, Reading};
  }
};
