// The ini reader and its rewrite: a rewrite keeps every entry's reading, and a second one changes nothing.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "FuzzSupport.h"
#include "SysUtils.h"
#include "TIniFile.h"
#include "TStrings.h"
#include "testfiles.h"

namespace {
// The section names as a reader of the format finds them: a trimmed line in brackets.
std::vector<std::string> SectionNames(const std::string& Data) {
  // Splits on LF only, so a CR before the LF stays in the line until TrimView removes whatever it
  // trims.
  std::vector<std::string> names;
  size_t pos = 0;
  while (pos < Data.size()) {
    size_t end = Data.find('\n', pos);
    if (end == std::string::npos) end = Data.size();
    std::string_view s = TrimView(std::string_view(Data).substr(pos, end - pos));
    // When the last line has no break, end equals the size, so pos passes the size and the loop
    // stops.
    pos = end + 1;
    // The name is what lies between the brackets, kept as it stands: "[ a ]" gives " a ", and "[]"
    // gives an empty name. A name that appears twice is listed twice.
    if (s.size() >= 2 && s.front() == '[' && s.back() == ']') names.emplace_back(s.substr(1, s.size() - 2));
  }
  return names;
}

// Whether the file has a section of that name, compared as the reader compares names.
bool SectionIn(const std::string& Name, const std::vector<std::string>& Sections) {
  return std::any_of(Sections.begin(), Sections.end(), [&Name](const std::string& S) { return SameText(S, Name); });
}

// One section as read: Texts[i] is the text of Names[i], and the defaulted comparison needs the
// same names in the same order.
struct TReading {
  std::string Section;
  std::vector<std::string> Names;
  std::vector<std::string> Texts;
  bool operator==(const TReading&) const = default;
};

// Default for ReadString, so an entry the reader lists but cannot read shows up as this marker
// rather than as empty text.
const std::string kAbsent = "\x01(absent)";

// Sections come from the raw bytes, so a section the reader does not recognise as one still gets a
// (possibly empty) reading.
std::vector<TReading> ReadAll(const TIniFile& Ini, const std::vector<std::string>& Sections) {
  std::vector<TReading> all;
  for (const std::string& s : Sections) {
    TStringList names;
    Ini.ReadSection(s, names);
    TReading r{s, names.ToVector(), {}};
    for (const std::string& n : r.Names) r.Texts.push_back(Ini.ReadString(s, n, kAbsent));
    all.push_back(std::move(r));
  }
  return all;
}

std::string Shown(const std::vector<TReading>& All) {
  std::string s;
  for (const TReading& r : All) {
    s += "  [" + Escaped(r.Section) + "]\n";
    for (size_t i = 0; i < r.Names.size(); ++i) s += "    " + Escaped(r.Names[i]) + " = " + Escaped(r.Texts[i]) + "\n";
  }
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  std::string input(reinterpret_cast<const char*>(Data), Size);
  WriteScratch(input);
  std::vector<std::string> sections = SectionNames(input);
  std::vector<TReading> before;
  std::string section, ident, text;
  bool added = false;
  {
    TIniFile ini(ScratchFile());
    before = ReadAll(ini, sections);
    // Rewrite an entry that is there with its own text, so every reading must stay; else add one.
    for (const TReading& r : before)
      for (size_t i = 0; i < r.Names.size() && ident.empty(); ++i)
        if (!r.Names[i].empty()) {
          // Takes the first non-empty name in file order; the loop condition on ident ends both
          // loops once it is set.
          section = r.Section;
          ident = r.Names[i];
          text = r.Texts[i];
        }
    if (ident.empty()) {
      added = true;
      // Grows the name until no existing section matches it ignoring case: with "[FUZZ]" present
      // this gives "Fuzzx".
      section = "Fuzz";
      while (SectionIn(section, sections)) section += "x";
      ident = "Default";
      text = "EN";
    }
    ini.WriteString(section, ident, text);
    FUZZ_CHECK(ini.ReadString(section, ident, kAbsent) == text, "the written entry reads differently at once");
  }
  // Read after the block closes and the first TIniFile is gone, so it holds what was left on disk.
  std::string once = ReadFile(ScratchFile());
  std::vector<TReading> expected = before;
  if (added) {
    // The new section is read back like the others and must list just the one entry.
    sections.push_back(section);
    expected.push_back({section, {ident}, {text}});
  }
  {
    TIniFile ini(ScratchFile());
    std::vector<TReading> after = ReadAll(ini, sections);
    FUZZ_CHECK(after == expected, "the rewrite changed the reading.\ninput " + Escaped(input) + "\nrewritten " +
                                      Escaped(once) + "\nexpected:\n" + Shown(expected) + "after:\n" + Shown(after));
    // The same write a second time, whose file must equal the first byte for byte.
    ini.WriteString(section, ident, text);
  }
  std::string twice = ReadFile(ScratchFile());
  FUZZ_CHECK(once == twice, "a second rewrite changed the file.\ninput " + Escaped(input) + "\nonce  " +
                                Escaped(once) + "\ntwice " + Escaped(twice));
  return 0;
}
