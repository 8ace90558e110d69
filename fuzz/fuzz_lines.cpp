// The text editor's line splitter and its mapping of bytes to the text buffer and back.
#include <unistd.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "BackupFile.h"
#include "FuzzSupport.h"
#include "TStrings.h"
#include "TSynEdit.h"
#include "testfiles.h"

namespace {
// Made once in LLVMFuzzerInitialize and reused for every input, which is why each run ends by
// clearing its lines.
TSynEdit* gEditor = nullptr;

std::string ReplaceAll(std::string S, const std::string& From, const std::string& To) {
  // The search resumes after the inserted text, so that text is never matched again.
  for (size_t at = S.find(From); at != std::string::npos; at = S.find(From, at + To.size()))
    S.replace(at, From.size(), To);
  return S;
}

// Line breaks LF, CR LF or CR; a break ends a line, so text after the last one is a line too.
std::vector<std::string> ModelLines(const std::string& Data) {
  // CR LF must become LF before lone CRs do: otherwise "a\r\nb" would become "a\n\nb" and gain an
  // empty line.
  std::string lf = ReplaceAll(ReplaceAll(Data, "\r\n", "\n"), "\r", "\n");
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at = lf.find('\n'); at != std::string::npos; at = lf.find('\n', start)) {
    lines.push_back(lf.substr(start, at - start));
    start = at + 1;
  }
  // Text after the last break is a line, but a final break adds no empty one: "a\n" gives ["a"]
  // and "" gives none.
  if (start < lf.size()) lines.push_back(lf.substr(start));
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartGtk();
  gEditor = new TSynEdit(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  const std::string data(reinterpret_cast<const char*>(Data), Size);
  TStrings& lines = gEditor->Lines();

  WriteScratch(data);
  gEditor->LoadFromFile(ScratchFile());
  const std::vector<std::string> want = ModelLines(data);
  FUZZ_CHECK(lines.ToVector() == want, "loading " + Escaped(data) + " gave\n" + EscapedLines(lines.ToVector()) +
                                          "instead of\n" + EscapedLines(want));
  std::string text;
  // The expected save ends every line with LF, so CR breaks become LF and a missing final break is
  // added.
  for (const auto& l : want) text += l + "\n";
  const auto content = [](const std::function<bool(const char*, size_t)>& Put) { return gEditor->WriteText(Put); };
  FUZZ_CHECK(SaveWithBackup(ScratchFile(), content).Error == 0, "saving " + Escaped(data) + " failed");
  // Removes the backup made by the save, so it does not carry over into the next input.
  unlink(BackupName(ScratchFile()).c_str());
  FUZZ_CHECK(ReadFile(ScratchFile()) == text, "saving " + Escaped(data) + " wrote " + Escaped(ReadFile(ScratchFile())));

  // Any bytes at all, line breaks included, stay one line and come back exactly.
  int count = lines.Count();
  // Put needs an existing line; an empty load has none to replace.
  if (count > 0) {
    lines.Put(count - 1, data);
    FUZZ_CHECK(lines.Count() == count && lines.Get(count - 1) == data,
               "replacing the last line with " + Escaped(data) + " gave " + Escaped(lines.Get(count - 1)));
  }
  lines.Add(data);
  FUZZ_CHECK(lines.Count() == count + 1 && lines.Get(count) == data,
             "appending " + Escaped(data) + " gave " + Escaped(lines.Get(lines.Count() - 1)));
  lines.Insert(0, data);
  FUZZ_CHECK(lines.Count() == count + 2 && lines.Get(0) == data,
             "inserting " + Escaped(data) + " gave " + Escaped(lines.Get(0)));
  lines.Delete(0);
  FUZZ_CHECK(lines.Count() == count + 1, "deleting the inserted line left " + std::to_string(lines.Count()) + " lines");
  // Stops before the last loaded line, since Put replaced it with the raw bytes.
  for (int i = 0; i + 1 < count; ++i)
    FUZZ_CHECK(lines.Get(i) == want[i], "line " + std::to_string(i) + " changed to " + Escaped(lines.Get(i)));
  lines.Clear();
  FUZZ_CHECK(lines.Count() == 0, "an emptied text has lines");
  ProcessEvents();
  return 0;
}
