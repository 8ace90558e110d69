#include "TLineIndex.h"
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include "ConfigLine.h"
#include "SysUtils.h"
#include "TStrings.h"
#include "confed.h"

namespace {
// Lines per block of the classes' starts: finding a line's classes adds up at most this many counts.
constexpr int kBlock = 64;

void PutNumber(std::vector<std::uint8_t>& To, std::size_t N) {
  for (; N >= 0x80; N >>= 7) To.push_back(static_cast<std::uint8_t>(N | 0x80));
  To.push_back(static_cast<std::uint8_t>(N));
}

void PutNumber(std::string& To, std::size_t N) {
  for (; N >= 0x80; N >>= 7) To.push_back(static_cast<char>(N | 0x80));
  To.push_back(static_cast<char>(N));
}

template <class Byte> std::size_t TakeNumber(const Byte*& P) {
  std::size_t n = 0;
  for (int shift = 0;; shift += 7) {
    auto b = static_cast<std::uint8_t>(*P++);
    n |= static_cast<std::size_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) return n;
  }
}
}  // namespace

TLineIndex::TLineIndex(TStrings& Lines, const std::vector<TConfigPanel*>& Panels)
    : FLines(Lines), FPanels(Panels), FList(Panels.size()), FListLast(Panels.size(), -1), FGained(Panels.size()) {
  if (Panels.size() >= kCommented) throw std::length_error("too many panels for the line index");
  FKeys.reserve(Panels.size());
  for (size_t p = 0; p < Panels.size(); ++p) {
    if (Panels[p]->Prop().empty()) continue;
    FKeys.push_back({UpperCase(Panels[p]->Prop()), static_cast<int>(p)});
    FLongestKey = std::max(FLongestKey, FKeys.back().Upper.size());
  }
  std::sort(FKeys.begin(), FKeys.end(), [](const TKey& A, const TKey& B) {
    if (A.Upper.size() != B.Upper.size()) return A.Upper.size() < B.Upper.size();
    int c = A.Upper.compare(B.Upper);
    return c != 0 ? c < 0 : A.Panel < B.Panel;
  });
  FKeyStart.assign(FLongestKey + 2, FKeys.size());
  for (size_t k = FKeys.size(); k-- > 0;) FKeyStart[FKeys[k].Upper.size()] = k;
  for (size_t l = FLongestKey + 1; l-- > 0;) FKeyStart[l] = std::min(FKeyStart[l], FKeyStart[l + 1]);
  int count = Lines.Count();
  FConditional.reserve(static_cast<size_t>(count));
  FRecordCount.reserve(static_cast<size_t>(count));
  FBlockStart.reserve(static_cast<size_t>(count / kBlock + 1));
  for (int i = 0; i < count; ++i) AddLine(Lines.Get(i));
  FOriginalCount = FCount;
  for (auto& list : FList) list.shrink_to_fit();
  FRecords.shrink_to_fit();
}

void TLineIndex::AddLine(const std::string& S) {
  TSection section = SectionOf(S);
  if (section != scNone) FEndsConditional = section == scConditional;
  bool conditional = section != scNone || FEndsConditional;
  FConditional.push_back(conditional);
  int line = FCount++;
  if (TOverlayLine overlay = OverlayOf(S); overlay != olNone) FOverlays.emplace_back(line, overlay == olNamed);
  Classify(S);
  if (line % kBlock == 0) FBlockStart.push_back(FRecords.size());
  if (FScratch.size() < 0xFF) {
    FRecordCount.push_back(static_cast<std::uint8_t>(FScratch.size()));
    FRecords.insert(FRecords.end(), FScratch.begin(), FScratch.end());
  } else {
    FRecordCount.push_back(0);
    FMoved[line] = FScratch;
  }
  if (!conditional)
    for (TRecord r : FScratch) AddToList(r & ~kCommented, line);
  if (!FChangeOf.empty()) FChangeOf.push_back(0);
}

void TLineIndex::AddToList(int Panel, int Line) {
  auto p = static_cast<size_t>(Panel);
  PutNumber(FList[p], static_cast<size_t>(Line - FListLast[p]));
  FListLast[p] = Line;
}

std::string TLineIndex::Text(int Line) const {
  if (FChangeOf.empty() || FChangeOf[static_cast<size_t>(Line)] == 0) return FLines.Get(Line);
  const char* p = FChangeText.data() + FChangeOf[static_cast<size_t>(Line)] - 1;
  std::size_t head = TakeNumber(p);
  std::string text(p, head >> 1);
  if (head & 1) text += FLines.Get(Line);
  return text;
}

// Every panel that can claim the line is found by looking back from each "=" of the line.
void TLineIndex::Classify(const std::string& S) {
  FScratch.clear();
  if (FKeys.empty() || std::memchr(S.data(), '=', S.size()) == nullptr) return;
  FCandidates.clear();
  ForEachKeyBeforeEquals(S, FLongestKey, [&](size_t Start, size_t Length) { AddCandidates(S.data() + Start, Length); });
  if (FCandidates.empty()) return;
  std::sort(FCandidates.begin(), FCandidates.end());
  FCandidates.erase(std::unique(FCandidates.begin(), FCandidates.end()), FCandidates.end());
  for (int p : FCandidates) {
    TPropLine c = MatchConfigLine(S, FPanels[static_cast<size_t>(p)]);
    if (c == plProp) FScratch.push_back(static_cast<TRecord>(p));
    if (c == plCommentProp) FScratch.push_back(static_cast<TRecord>(p | kCommented));
  }
}

// The panels whose key the bytes are, ignoring ASCII case.
void TLineIndex::AddCandidates(const char* Bytes, std::size_t Length) {
  auto first = FKeys.begin() + static_cast<std::ptrdiff_t>(FKeyStart[Length]);
  auto last = FKeys.begin() + static_cast<std::ptrdiff_t>(FKeyStart[Length + 1]);
  auto compare = [&](const TKey& Key) {
    for (std::size_t i = 0; i < Length; ++i) {
      char c = UpperByte(Bytes[i]);
      if (Key.Upper[i] != c) return static_cast<unsigned char>(Key.Upper[i]) < static_cast<unsigned char>(c) ? -1 : 1;
    }
    return 0;
  };
  auto found = std::partition_point(first, last, [&](const TKey& Key) { return compare(Key) < 0; });
  for (; found != last && compare(*found) == 0; ++found) FCandidates.push_back(found->Panel);
}

std::size_t TLineIndex::RecordStart(int Line) const {
  std::size_t start = FBlockStart[static_cast<size_t>(Line / kBlock)];
  for (int l = Line - Line % kBlock; l < Line; ++l) start += FRecordCount[static_cast<size_t>(l)];
  return start;
}

const TLineIndex::TRecord* TLineIndex::Records(int Line, std::size_t& N) const {
  if (!FMoved.empty()) {
    auto moved = FMoved.find(Line);
    if (moved != FMoved.end()) {
      N = moved->second.size();
      return moved->second.data();
    }
  }
  N = FRecordCount[static_cast<size_t>(Line)];
  return N == 0 ? nullptr : FRecords.data() + RecordStart(Line);
}

int TLineIndex::Owner(int Line) const {
  std::size_t n;
  const TRecord* r = Records(Line, n);
  for (std::size_t i = 0; i < n; ++i)
    if (!(r[i] & kCommented)) return r[i];
  return -1;
}

bool TLineIndex::Has(int Line, int Panel, bool Commented) const {
  std::size_t n;
  const TRecord* r = Records(Line, n);
  auto want = static_cast<TRecord>(Commented ? Panel | kCommented : Panel);
  return std::find(r, r + n, want) != r + n;
}

template <class F> void TLineIndex::ForEachLine(int Panel, F Found) const {
  const std::vector<std::uint8_t>& list = FList[static_cast<size_t>(Panel)];
  const std::uint8_t* p = list.data();
  const std::uint8_t* end = p + list.size();
  int line = -1;
  while (p < end) {
    line += static_cast<int>(TakeNumber(p));
    if (Found(line)) return;
  }
}

// An active line is the panel's that reading gives it to; a later key in it is not written over it.
std::vector<int> TLineIndex::OwnedLines(int Panel) const {
  std::vector<int> lines;
  ForEachLine(Panel, [&](int Line) {
    if (Owner(Line) == Panel) lines.push_back(Line);
    return false;
  });
  const std::set<int>& gained = FGained[static_cast<size_t>(Panel)];
  if (gained.empty()) return lines;
  for (int line : gained)
    if (Owner(line) == Panel) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

int TLineIndex::FirstCommentedLine(int Panel) const {
  int first = -1;
  ForEachLine(Panel, [&](int Line) {
    if (!Has(Line, Panel, true)) return false;
    first = Line;
    return true;
  });
  for (int line : FGained[static_cast<size_t>(Panel)]) {
    if (first >= 0 && line > first) break;
    if (Has(line, Panel, true)) return line;
  }
  return first;
}

int TLineIndex::PanelIndex(const TConfigPanel* Panel) const {
  auto found = std::find(FPanels.begin(), FPanels.end(), Panel);
  return found == FPanels.end() ? -1 : static_cast<int>(found - FPanels.begin());
}

bool TLineIndex::InOverlayScope(int Line) const {
  auto after = std::lower_bound(FOverlays.begin(), FOverlays.end(), std::make_pair(Line, false));
  return after != FOverlays.begin() && std::prev(after)->second;
}

void TLineIndex::Put(int Line, const std::string& S) {
  // A line written over may have been, or become, an overlay line.
  auto overlay = std::lower_bound(FOverlays.begin(), FOverlays.end(), std::make_pair(Line, false));
  if (overlay != FOverlays.end() && overlay->first == Line) overlay = FOverlays.erase(overlay);
  if (TOverlayLine now = OverlayOf(S); now != olNone) FOverlays.insert(overlay, {Line, now == olNamed});
  std::size_t n;
  const TRecord* old = Records(Line, n);
  std::vector<TRecord> before(old, old + n);
  Classify(S);
  if (!Conditional(Line))
    for (TRecord r : FScratch) {
      TRecord panel = r & ~kCommented;
      bool had = std::any_of(before.begin(), before.end(), [&](TRecord b) { return (b & ~kCommented) == panel; });
      if (!had) FGained[panel].insert(Line);
    }
  auto moved = FMoved.find(Line);
  if (moved == FMoved.end() && FScratch.size() == FRecordCount[static_cast<size_t>(Line)])
    std::copy(FScratch.begin(), FScratch.end(), FRecords.begin() + static_cast<std::ptrdiff_t>(RecordStart(Line)));
  else
    FMoved[Line] = FScratch;

  if (FChangeOf.empty()) FChangeOf.resize(static_cast<size_t>(FCount), 0);
  // Most changes comment a line out: only what comes before the editor's text is kept.
  std::size_t length = S.size();
  bool keeps = false;
  if (Line < FOriginalCount) {
    std::string original = FLines.Get(Line);
    keeps = S.size() >= original.size() && S.compare(S.size() - original.size(), original.size(), original) == 0;
    if (keeps) length -= original.size();
  }
  if (FChangeText.size() + length + 16 >= UINT32_MAX) throw std::length_error("too many changed lines");
  FChangeOf[static_cast<size_t>(Line)] = static_cast<std::uint32_t>(FChangeText.size() + 1);
  PutNumber(FChangeText, length << 1 | (keeps ? 1 : 0));
  FChangeText.append(S, 0, length);
}

void TLineIndex::Append(const std::string& S) {
  // Lines after a board filter such as [pi4] apply only to those boards.
  if (FEndsConditional) {
    AddLine("[all]");
    Put(FCount - 1, "[all]");
  }
  AddLine(S);
  Put(FCount - 1, S);
}

void TLineIndex::Flush() {
  for (size_t line = 0; line < FChangeOf.size(); ++line) {
    if (FChangeOf[line] == 0) continue;
    int l = static_cast<int>(line);
    if (l >= FOriginalCount) {
      FLines.Add(Text(l));
      continue;
    }
    const char* p = FChangeText.data() + FChangeOf[line] - 1;
    std::size_t head = TakeNumber(p);
    if (head == 1) continue;  // the editor's own text, nothing before it
    std::string text = Text(l);
    if ((head & 1) || FLines.Get(l) != text) FLines.Put(l, text);
  }
  std::vector<std::uint32_t>().swap(FChangeOf);
  std::string().swap(FChangeText);
  FOriginalCount = FCount;
}
