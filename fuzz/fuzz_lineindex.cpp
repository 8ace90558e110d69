// The main window's line index, driven with a text and a run of changes as writing makes them,
// against the line rules applied line by line to every panel; a flush puts exactly the changed lines.
//
// The input's lines up to one that is "@@" are the text; each line after it is a change:
//   +TEXT   appends TEXT as a panel appends
//   !       flushes the changes into the text
//   N:TEXT  puts TEXT over line N (modulo the count)
//   N#HEAD  puts HEAD before the editor's text of line N, as commenting out does
//   TEXT    puts TEXT over the line after the last one put
#include <cstdint>
#include <string>
#include <vector>
#include "FuzzSupport.h"
#include "TLineIndex.h"
#include "confed.h"
#include "countinglist.h"
#include "lineindexmodel.h"
#include "main.h"

namespace {
std::vector<TConfigPanel*> gPanels;

std::vector<std::string> Split(const std::string& Text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = Text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(Text.substr(start, end - start));
  if (start < Text.size()) lines.push_back(Text.substr(start));
  return lines;
}

// The line number and the rest of a change "N:TEXT" or "N#HEAD", or false for another line.
bool Numbered(const std::string& Change, unsigned long& Number, char& Mark, std::string& Rest) {
  size_t i = 0;
  Number = 0;
  while (i < Change.size() && i < 9 && Change[i] >= '0' && Change[i] <= '9') Number = Number * 10 + (Change[i++] - '0');
  if (i == 0 || i >= Change.size() || (Change[i] != ':' && Change[i] != '#')) return false;
  Mark = Change[i];
  Rest = Change.substr(i + 1);
  return true;
}

void Check(const TLineIndex& Index, const TLineIndexModel& Model, const std::string& After) {
  std::string difference = Model.Difference(Index);
  FUZZ_CHECK(difference.empty(), "after " + After + ": " + Escaped(difference) + "\nthe text by the rules:\n" +
                                     EscapedLines(Model.Text()));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gPanels = TheMainForm()->ConfigPanels();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  std::vector<std::string> lines = Split(std::string(reinterpret_cast<const char*>(Data), Size));
  size_t split = 0;
  while (split < lines.size() && lines[split] != "@@") ++split;
  const std::vector<std::string> text(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(split));

  TCountingList list;
  list.AddStrings(text);
  TLineIndex index(list, gPanels);
  TLineIndexModel model(gPanels, text);
  Check(index, model, "reading");
  std::vector<std::string> editor = text;
  int cursor = -1;
  for (size_t c = split + 1; c < lines.size(); ++c) {
    const std::string& change = lines[c];
    const std::string what = "change " + std::to_string(c - split) + " " + Escaped(change);
    unsigned long number;
    char mark;
    std::string rest;
    if (change == "!") {
      int puts = list.Puts, differ = 0;
      for (size_t i = 0; i < editor.size(); ++i) differ += editor[i] != model.Text()[i];
      index.Flush();
      editor = list.ToVector();
      FUZZ_CHECK(editor == model.Text(), what + ": the flushed text is\n" + EscapedLines(editor) +
                                             "the rules say\n" + EscapedLines(model.Text()));
      FUZZ_CHECK(list.Puts - puts == differ, what + ": " + std::to_string(list.Puts - puts) + " lines put, " +
                                                 std::to_string(differ) + " changed");
    } else if (!change.empty() && change[0] == '+') {
      index.Append(change.substr(1));
      model.Append(change.substr(1));
    } else if (index.Count() == 0) {
      index.Append(change);
      model.Append(change);
    } else {
      int line;
      std::string s;
      if (Numbered(change, number, mark, rest)) {
        line = static_cast<int>(number % static_cast<unsigned long>(index.Count()));
        // A line appended since the flush is not in the editor yet: its head goes before its text.
        s = mark == ':' ? rest : rest + (static_cast<size_t>(line) < editor.size() ? editor[static_cast<size_t>(line)]
                                                                                  : index.Text(line));
      } else {
        line = (cursor + 1) % index.Count();
        s = change;
      }
      cursor = line;
      index.Put(line, s);
      model.Put(line, s);
    }
    FUZZ_CHECK(list.ToVector() == editor, what + ": the editor's text changed before a flush");
    Check(index, model, what);
  }
  ProcessEvents();
  return 0;
}
