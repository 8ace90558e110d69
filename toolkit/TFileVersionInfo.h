#pragma once
#include <string>
#include "TComponent.h"
#include "TStrings.h"

// Reads the version resource of a program: the name=value strings that the build puts into the
// ELF section ".vandrel_version" (among them "FileVersion").
class TFileVersionInfo : public TComponent {
public:
  explicit TFileVersionInfo(TComponent* AOwner);
  // The program file to read; empty for the running program.
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }
  // Fills VersionStrings; a file that cannot be read or has no version resource raises Exception.
  void ReadFileInfo();
  const TStringList& VersionStrings() const { return FVersionStrings; }

private:
  std::string FFileName;
  TStringList FVersionStrings;
};
