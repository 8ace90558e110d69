#pragma once
#include <string>

// The file's path with the extension of its name replaced by ".bak".
std::string BackupName(const std::string& FileName);

// Writes Content to FileName, first renaming an existing file to its backup name.
// The new text goes to a file beside it that replaces the old one only once it is complete;
// returns false, with the file and its backup as they were, when the text cannot be written.
bool SaveWithBackup(const std::string& FileName, const std::string& Content);
