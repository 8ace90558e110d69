#include "TIniFile.h"
#include "TFileBeside.h"
#include "TFileCalls.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const std::string BOM = "\xEF\xBB\xBF";

std::string Trim(const std::string& S) {
  size_t b = 0, e = S.size();
  while (b < e && static_cast<unsigned char>(S[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(S[e - 1]) <= 32) --e;
  return S.substr(b, e - b);
}

std::string FoldName(std::string S) {
  for (char& c : S)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return S;
}

// Names compare ignoring the case of A to Z only; every other byte must be equal.
bool SameName(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(A[i]), b = static_cast<unsigned char>(B[i]);
    if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

[[noreturn]] void Fail(const char* What, const std::string& FileName, int Error) {
  throw Exception(std::string(What) + " \"" + FileName + "\": " + std::strerror(Error));
}

// Closes a descriptor when the scope ends, also when an exception passes through.
struct TFd {
  int Fd;
  explicit TFd(int F) : Fd(F) {}
  ~TFd() { if (Fd >= 0) close(Fd); }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
};

}  // namespace

TIniFile::TIniFile(const std::string& FileName) : FFileName(FileName) {
  TFd f(open(FileName.c_str(), O_RDONLY | O_CLOEXEC));
  if (f.Fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return;  // no file yet: an empty ini
    Fail("Cannot open file", FileName, errno);
  }
  std::string data;
  char buf[65536];
  for (;;) {
    ssize_t n = read(f.Fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot read file", FileName, errno);
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
  }
  Parse(data);
}

void TIniFile::Parse(const std::string& Data) {
  size_t pos = 0;
  if (Data.compare(0, BOM.size(), BOM) == 0) {
    FHasBOM = true;
    pos = BOM.size();
  }
  while (pos < Data.size()) {
    size_t end = Data.find('\n', pos);
    if (end == std::string::npos) end = Data.size();
    std::string s = Trim(Data.substr(pos, end - pos));
    pos = end + 1;
    if (s.empty()) continue;
    std::vector<TLine>& into = FSections.empty() ? FPreamble : FSections.back().Lines;
    TLine line;
    if (s[0] == ';') {
      line.Comment = true;
      line.Text = s;
    } else if (s[0] == '[' && s.back() == ']') {
      FSections.push_back({s.substr(1, s.size() - 2), {}});
      continue;
    } else {
      size_t eq = s.find('=');
      if (eq == std::string::npos) {
        line.Text = s;
      } else {
        line.Name = Trim(s.substr(0, eq));
        line.Text = Trim(s.substr(eq + 1));
      }
    }
    into.push_back(std::move(line));
  }
}

const TIniFile::TSection* TIniFile::FindSection(const std::string& Name) const {
  for (const TSection& s : FSections)
    if (SameName(s.Name, Name)) return &s;
  return nullptr;
}

TIniFile::TSection* TIniFile::FindSection(const std::string& Name) {
  return const_cast<TSection*>(static_cast<const TIniFile*>(this)->FindSection(Name));
}

const TIniFile::TLine* TIniFile::FindEntry(const TSection& Section, const std::string& Ident) {
  if (Ident.empty()) return nullptr;  // an entry without a name is never found
  for (const TLine& l : Section.Lines)
    if (!l.Comment && SameName(l.Name, Ident)) return &l;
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
  std::unordered_map<std::string, const std::string*> first;
  for (const TLine& l : s->Lines)
    if (!l.Comment && !l.Name.empty()) first.emplace(FoldName(l.Name), &l.Text);
  for (const TLine& l : s->Lines) {
    if (l.Comment) continue;
    Names.Add(l.Name);
    Texts.Add(l.Name.empty() ? std::string() : *first.at(FoldName(l.Name)));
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
// beside it that is renamed over it, so a failed write never leaves a truncated file behind; only
// where the directory takes no new file is it rewritten in place.
void TIniFile::UpdateFile() const {
  const std::string target = TFileBeside::RealPath(FFileName);
  const std::string text = Render();
  TFd f(FileCalls.Open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  if (f.Fd < 0 && errno != ENOENT) Fail("Cannot write file", FFileName, errno);
  TFileBeside::RemoveLeftovers(TFileBeside::DirectoryOf(target));
  TFileBeside file(target, text);
  if (file.DirectoryRefused() && f.Fd >= 0) {
    // Over the old bytes first, so that a full disk stops only the part that grows.
    int error = FileCalls.WriteAll(f.Fd, text);
    if (error == 0 && ftruncate(f.Fd, static_cast<off_t>(text.size())) != 0) error = errno;
    if (error != 0) Fail("Cannot write file", FFileName, error);
    return;
  }
  if (int error = file.Commit()) Fail("Cannot write file", FFileName, error);
}
