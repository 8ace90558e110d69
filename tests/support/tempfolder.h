#pragma once
#include <string>

// A folder of the test's own in the temporary folder, removed with everything in it at the end.
class TempFolder {
public:
  // Name is the start of the folder's name, so that a folder left by a crash says whose it was.
  explicit TempFolder(const std::string& Name = "vandrel-test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // Empty when no folder could be made.
  const std::string& Path() const { return FPath; }
  std::string File(const std::string& Name) const { return FPath + "/" + Name; }
  // Copies of the language file and the toolkit catalogues shipped beside the test program, for a
  // test that may switch the language; gives the copy of the language file.
  std::string CopyLanguageFiles() const;

private:
  std::string FPath;
};
