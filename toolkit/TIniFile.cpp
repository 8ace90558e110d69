#include "TIniFile.h"
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include "EReadError.h"
#include "SysUtils.h"
#include "TFileBeside.h"
#include "TFileCalls.h"
#include "TStringIndex.h"

namespace {
const std::string BOM = "\xEF\xBB\xBF";

[[noreturn]] void FailReading(const std::string& FileName, int Error) { throw EReadError(FileName, Error); }

[[noreturn]] void FailWriting(const std::string& FileName, const TSaveResult& Result) {
  throw TIniFile::EWriteError(FileName, Result);
}
}  // namespace

TIniFile::TIniFile(const std::string& FileName, const TFileCalls& Calls) : FFileName(FileName) {
  std::string data;
  if (int error = Calls.ReadAll(FileName, data)) {
    if (error == ENOENT || error == ENOTDIR) return;  // no file yet: an empty ini
    FailReading(FileName, error);
  }
  Parse(data);
}

void TIniFile::Parse(const std::string& Data) {
  size_t from = 0;
  if (Data.compare(0, BOM.size(), BOM) == 0) {
    FHasBOM = true;
    from = BOM.size();
  }
  auto eachLine = [&](auto&& Take) {
    for (size_t pos = from; pos < Data.size();) {
      size_t end = Data.find('\n', pos);
      if (end == std::string::npos) end = Data.size();
      std::string_view s = TrimView(std::string_view(Data).substr(pos, end - pos));
      pos = end + 1;
      if (!s.empty()) Take(s, s[0] == '[' && s.back() == ']');
    }
  };
  // The lines of each section counted first, so that a large section is not moved as it grows.
  std::vector<size_t> sizes(1, 0);
  eachLine([&](std::string_view, bool Header) {
    if (Header)
      sizes.push_back(0);
    else
      ++sizes.back();
  });
  FPreamble.reserve(sizes[0]);
  eachLine([&](std::string_view s, bool Header) {
    if (Header) {
      FSections.push_back({std::string(s.substr(1, s.size() - 2)), {}});
      FSections.back().Lines.reserve(sizes[FSections.size()]);
      return;
    }
    TLine& line = (FSections.empty() ? FPreamble : FSections.back().Lines).emplace_back();
    if (s[0] == ';') {
      line.Comment = true;
      line.Text = s;
      return;
    }
    size_t eq = s.find('=');
    if (eq == std::string_view::npos) {
      line.Text = s;
    } else {
      line.Name = TrimView(s.substr(0, eq));
      line.Text = TrimView(s.substr(eq + 1));
    }
  });
}

const TIniFile::TSection* TIniFile::FindSection(const std::string& Name) const {
  for (const TSection& s : FSections)
    if (SameText(s.Name, Name)) return &s;
  return nullptr;
}

TIniFile::TSection* TIniFile::FindSection(const std::string& Name) {
  return const_cast<TSection*>(static_cast<const TIniFile*>(this)->FindSection(Name));
}

const TIniFile::TLine* TIniFile::FindEntry(const TSection& Section, const std::string& Ident) {
  if (Ident.empty()) return nullptr;  // an entry without a name is never found
  for (const TLine& l : Section.Lines)
    if (!l.Comment && SameText(l.Name, Ident)) return &l;
  return nullptr;
}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) const {
  const TSection* s = FindSection(Section);
  const TLine* l = s ? FindEntry(*s, Ident) : nullptr;
  return l ? l->Text : Default;
}

void TIniFile::ReadSection(const std::string& Section, TStrings& Strings) const {
  Strings.Clear();
  if (const TSection* s = FindSection(Section))
    for (const TLine& l : s->Lines)
      if (!l.Comment) Strings.Add(l.Name);
}

void TIniFile::ReadSectionTexts(const std::string& Section, TStrings& Names, TStrings& Texts) const {
  Names.Clear();
  Texts.Clear();
  const TSection* s = FindSection(Section);
  if (!s) return;
  // The first entry of a name gives the text of every entry of that name.
  TStringIndex first(true);
  first.Reserve(s->Lines.size());
  for (size_t i = 0; i < s->Lines.size(); ++i) {
    const TLine& l = s->Lines[i];
    if (l.Comment) continue;
    Names.Add(l.Name);
    Texts.Add(l.Name.empty() ? std::string() : s->Lines[static_cast<size_t>(first.Add(l.Name, static_cast<int>(i)))].Text);
  }
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident,
                           const std::string& Value) {
  TSection* s = FindSection(Section);
  if (!s) {
    FSections.push_back({Section, {}});
    s = &FSections.back();
  }
  if (const TLine* found = FindEntry(*s, Ident))
    const_cast<TLine*>(found)->Text = Value;
  else
    s->Lines.push_back({false, Ident, Value});
  UpdateFile();
}

std::string TIniFile::Render() const {
  auto put = [](std::string& out, const TLine& l) {
    out += l.Comment ? l.Text : l.Name + "=" + l.Text;
    out += '\n';
  };
  std::string out = FHasBOM ? BOM : std::string();
  // Lines ahead of the first comment before any section are not kept.
  bool keep = false;
  for (const TLine& l : FPreamble) {
    keep = keep || l.Comment;
    if (keep) put(out, l);
  }
  for (size_t i = 0; i < FSections.size(); ++i) {
    if (i > 0) out += '\n';
    out += "[" + FSections[i].Name + "]\n";
    for (const TLine& l : FSections[i].Lines) put(out, l);
  }
  return out;
}

// The file's own permissions decide whether it may be written. The new text then goes to a file
// beside it that is renamed over it, so that no failure or kill ever leaves a cut or mixed file;
// a folder that takes no new file fails the write like any other failure.
void TIniFile::UpdateFile() const {
  // A link whose target cannot be resolved stays a link: the store is refused.
  std::string target;
  if (int error = TFileBeside::Resolve(FFileName, target)) FailWriting(FFileName, TSaveResult::Failed(error, FFileName));
  if (int error = TFileBeside::MayReplace(target)) FailWriting(FFileName, TSaveResult::Failed(error, FFileName));
  TFileBeside::RemoveLeftovers(TFileBeside::DirectoryOf(target));
  TFileBeside file(target, Render());
  const TSaveResult stored = file.Commit();
  if (stored.Error != 0) FailWriting(FFileName, stored);
}

TIniFile::EWriteError::EWriteError(const std::string& FileName, const TSaveResult& Result)
    : Exception("Cannot write file \"" + FileName + "\": " + TFileCalls::ErrorText(Result.Error)), FFileName(FileName),
      FResult(Result) {}
