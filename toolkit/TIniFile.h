#pragma once
#include <string>
#include <vector>
#include "TFileCalls.h"
#include "TObject.h"
#include "TSaveResult.h"
#include "TStrings.h"

// An ini file read whole when created. Section and entry names match ignoring the case of
// A to Z, the first match winning; every write rewrites the whole file in normalised form.
class TIniFile : public TObject {
public:
  // A file that does not exist reads as empty; any other failure to read throws EReadError. A file
  // read to be rewritten is read through the calls of the write (FileCalls).
  explicit TIniFile(const std::string& FileName, const TFileCalls& Calls = SystemFileCalls);

  const std::string& FileName() const { return FFileName; }
  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default) const;
  // All entry names of the section in file order, duplicates and nameless ones (as "") included.
  void ReadSection(const std::string& Section, TStrings& Strings) const;
  // ReadSection's names, and for each the text ReadString gives for it, in one pass over the section.
  void ReadSectionTexts(const std::string& Section, TStrings& Names, TStrings& Texts) const;
  // The failure to store the file: its name, the error number and the file or folder that caused
  // it; Stored where the new text is in place all the same and may only not be on the disk yet.
  class EWriteError : public Exception {
  public:
    EWriteError(const std::string& FileName, const TSaveResult& Result);
    const std::string& FileName() const { return FFileName; }
    int Error() const { return FResult.Error; }
    const std::string& Path() const { return FResult.Path; }
    bool Stored() const { return FResult.Saved; }

  private:
    std::string FFileName;
    TSaveResult FResult;
  };

  // Stores the text and rewrites the file before returning; on failure the file on disk stays
  // as it was, or holds the whole new text where only its folder could not be flushed, and
  // EWriteError is thrown.
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);

private:
  struct TLine {
    bool Comment = false;
    std::string Name;  // empty for a comment and for an entry without a name
    std::string Text;  // the whole line of a comment, else the text after the first "="
  };
  struct TSection {
    std::string Name;
    std::vector<TLine> Lines;
  };

  void Parse(const std::string& Data);
  const TSection* FindSection(const std::string& Name) const;
  TSection* FindSection(const std::string& Name);
  static const TLine* FindEntry(const TSection& Section, const std::string& Ident);
  std::string Render() const;
  void UpdateFile() const;

  std::string FFileName;
  bool FHasBOM = false;
  std::vector<TLine> FPreamble;  // lines before the first section header
  std::vector<TSection> FSections;
};
