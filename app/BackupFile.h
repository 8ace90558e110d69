#pragma once
#include <string>
#include "TFileCalls.h"
#include "TSaveResult.h"

// The file's path with the extension of its name replaced by ".bak"; a name that already ends so,
// in any case, gets ".bak" appended, so that a file is never its own backup.
std::string BackupName(const std::string& FileName);

// Writes Content, handed out piece by piece, to FileName and keeps the previous file as its backup;
// a failure names the file or folder that caused it. At every moment FileName holds either its old
// or its new text, and the backup either the previous backup or the whole old text; a save that
// fails keeps the previous backup, under KeptBackup where it could not be put back. A link stays a
// link: its target gets the new text, the backup is named after the link; one whose target cannot
// be resolved refuses the save. A file the user may not write, or whose owner, access list or
// attributes a replacement would not keep, is refused, and a refused save leaves no file of its own
// behind.
TSaveResult SaveWithBackup(const std::string& FileName, const TFileContent& Content);
