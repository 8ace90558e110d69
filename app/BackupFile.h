#pragma once
#include <string>
#include "TFileCalls.h"

// The file's path with the extension of its name replaced by ".bak"; a name that already ends so
// gets ".bak" appended, so that a file is never its own backup.
std::string BackupName(const std::string& FileName);

// Writes Content to FileName and keeps the previous file as its backup; 0, or the error number
// of a save that was refused. At every moment FileName holds either its old or its new text, and
// the backup either the previous backup or the whole old text. A link stays a link: its target
// gets the new text, the backup is named after the link.
int SaveWithBackup(const std::string& FileName, const std::string& Content);
// The same for content made piece by piece.
int SaveWithBackup(const std::string& FileName, const TFileContent& Content);
