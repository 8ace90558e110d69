/*
 * Builds in one pass each line's panel records, each panel's list of unconditional candidate lines
 * and the positions of dtoverlay= lines. A line's candidate panels come from looking up the bytes
 * before each "=" among keys sorted by length, and MatchConfigLine decides each. Put and Append
 * update all of these and keep the new text in FChanges, which Flush writes to the editor only
 * where it differs.
 */
#include "TLineIndex.h"
#include <algorithm>
#include <cstring>
#include "ConfigLine.h"
#include "SysUtils.h"
#include "TStrings.h"
#include "confed.h"

TLineIndex::TLineIndex(TStrings& Lines, const std::vector<TConfigPanel*>& Panels)
    : FLines(Lines), FPanels(Panels), FPanelLines(Panels.size()) {
  FKeys.reserve(Panels.size());
  for (size_t p = 0; p < Panels.size(); ++p) {
    FKeys.push_back({UpperCase(Panels[p]->Prop()), static_cast<int>(p)});
    FLongestKey = std::max(FLongestKey, FKeys.back().Upper.size());
  }
  std::sort(FKeys.begin(), FKeys.end(), [](const TKey& A, const TKey& B) {
    if (A.Upper.size() != B.Upper.size()) return A.Upper.size() < B.Upper.size();
    int c = A.Upper.compare(B.Upper);
    return c != 0 ? c < 0 : A.Panel < B.Panel;
  });
  // FKeyStart[L] is the first key of length L or more, so length L spans FKeyStart[L] to
  // FKeyStart[L+1]; key lengths 3,3,5 give 0,0,0,0,2,2,3, an empty range for 4.
  FKeyStart.assign(FLongestKey + 2, FKeys.size());
  for (size_t k = FKeys.size(); k-- > 0;) FKeyStart[FKeys[k].Upper.size()] = k;
  for (size_t l = FLongestKey + 1; l-- > 0;) FKeyStart[l] = std::min(FKeyStart[l], FKeyStart[l + 1]);
  int count = Lines.Count();
  FConditional.reserve(static_cast<size_t>(count));
  FRecords.Reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) AddLine(Lines.Get(i));
  // Lines below this count are the editor's; Put stores only a prefix where their new text ends in
  // the editor's.
  FOriginalCount = FCount;
  for (TPanelLines& lines : FPanelLines) lines.ShrinkToFit();
  FRecords.ShrinkToFit();
}

void TLineIndex::AddLine(const std::string& S) {
  TSection section = SectionOf(S);
  // A header line counts as conditional itself, "[all]" included; it decides only for the lines
  // after it.
  if (section != scNone) FEndsConditional = section == scConditional;
  bool conditional = section != scNone || FEndsConditional;
  FConditional.push_back(conditional);
  int line = FCount++;
  if (TOverlayLine overlay = OverlayOf(S); overlay != olNone) FOverlays.emplace_back(line, overlay == olNamed);
  Classify(S);
  FRecords.Add(FScratch);
  if (!conditional)
    for (TRecord r : FScratch) FPanelLines[r & ~kCommented].Add(line);
  FChanges.AddLine();
}

std::string TLineIndex::Text(int Line) const {
  std::optional<TChangeText::TChange> change = FChanges.Find(Line);
  if (!change) return FLines.Get(Line);
  std::string text(change->Head);
  if (change->EndsInEditorLine) text += FLines.Get(Line);
  return text;
}

// Every panel that can claim the line is found by looking back from each "=" of the line.
void TLineIndex::Classify(const std::string& S) {
  FScratch.clear();
  if (std::memchr(S.data(), '=', S.size()) == nullptr) return;
  FCandidates.clear();
  ForEachKeyBeforeEquals(S, FLongestKey, [&](size_t Start, size_t Length) { AddCandidates(S.data() + Start, Length); });
  if (FCandidates.empty()) return;
  // A panel can turn up from several "=" or starts; sorted and unique, the records come in
  // ascending panel order, which Owner relies on.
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
      // Compares as unsigned bytes, like the std::string sort, so partition_point finds the first
      // equal key and the panels sharing it follow.
      if (Key.Upper[i] != c) return static_cast<unsigned char>(Key.Upper[i]) < static_cast<unsigned char>(c) ? -1 : 1;
    }
    return 0;
  };
  auto found = std::partition_point(first, last, [&](const TKey& Key) { return compare(Key) < 0; });
  for (; found != last && compare(*found) == 0; ++found) FCandidates.push_back(found->Panel);
}

int TLineIndex::Owner(int Line) const {
  // The first record without kCommented is the lowest such panel and equals its index.
  for (TRecord r : FRecords.Get(Line))
    if (!(r & kCommented)) return r;
  return -1;
}

bool TLineIndex::Has(int Line, int Panel, bool Commented) const {
  std::span<const TRecord> records = FRecords.Get(Line);
  auto want = static_cast<TRecord>(Commented ? Panel | kCommented : Panel);
  return std::find(records.begin(), records.end(), want) != records.end();
}

// An active line is the panel's that reading gives it to; a later key in it is not written over it.
std::vector<int> TLineIndex::OwnedLines(int Panel) const {
  std::vector<int> lines;
  // Nothing here removes a listed line, so it may have lost the key; each is checked, and
  // returning false visits them all.
  FPanelLines[static_cast<size_t>(Panel)].ForEach([&](int Line) {
    if (Owner(Line) == Panel) lines.push_back(Line);
    return false;
  });
  return lines;
}

int TLineIndex::FirstCommentedLine(int Panel) const {
  int first = -1;
  FPanelLines[static_cast<size_t>(Panel)].ForEach([&](int Line) {
    if (!Has(Line, Panel, true)) return false;
    first = Line;
    return true;
  });
  return first;
}

int TLineIndex::PanelIndex(const TConfigPanel* Panel) const {
  auto found = std::find(FPanels.begin(), FPanels.end(), Panel);
  return found == FPanels.end() ? -1 : static_cast<int>(found - FPanels.begin());
}

bool TLineIndex::InOverlayScope(int Line) const {
  // (Line, false) sorts before any entry at Line, so the one before is the last overlay above it:
  // overlays at 3 named and 10 bare give true for 7, false for 3 and 12.
  auto after = std::lower_bound(FOverlays.begin(), FOverlays.end(), std::make_pair(Line, false));
  return after != FOverlays.begin() && std::prev(after)->second;
}

void TLineIndex::Put(int Line, const std::string& S) {
  // A line written over may have been, or become, an overlay line.
  auto overlay = std::lower_bound(FOverlays.begin(), FOverlays.end(), std::make_pair(Line, false));
  if (overlay != FOverlays.end() && overlay->first == Line) overlay = FOverlays.erase(overlay);
  if (TOverlayLine now = OverlayOf(S); now != olNone) FOverlays.insert(overlay, {Line, now == olNamed});
  std::span<const TRecord> old = FRecords.Get(Line);
  std::vector<TRecord> before(old.begin(), old.end());
  Classify(S);
  if (!Conditional(Line))
    for (TRecord r : FScratch) {
      TRecord panel = r & ~kCommented;
      // Nothing removes a line from a list, so only a panel new to the line is gained.
      bool had = std::any_of(before.begin(), before.end(), [&](TRecord b) { return (b & ~kCommented) == panel; });
      if (!had) FPanelLines[panel].Gain(Line);
    }
  FRecords.Set(Line, FScratch);
  // E.g. "#a=1" over the editor's "a=1" keeps the head "#" flagged; an appended line has no editor
  // text and is kept whole.
  if (Line < FOriginalCount) {
    std::string editor = FLines.Get(Line);
    FChanges.Put(Line, S, &editor);
  } else {
    FChanges.Put(Line, S, nullptr);
  }
}

void TLineIndex::Append(const std::string& S) {
  // Lines after a board filter such as [pi4] apply only to those boards.
  if (FEndsConditional) {
    // AddLine("[all]") clears FEndsConditional; each Put then records the text for Flush and finds
    // AddLine's records, so no panel is listed twice.
    AddLine("[all]");
    Put(FCount - 1, "[all]");
  }
  AddLine(S);
  Put(FCount - 1, S);
}

void TLineIndex::Flush() {
  // Ascending order appends the new lines to the editor in order.
  FChanges.ForEach([&](int Line, const TChangeText::TChange& Change) {
    if (Line >= FOriginalCount) {
      FLines.Add(std::string(Change.Head));
      return;
    }
    if (Change.EndsInEditorLine && Change.Head.empty()) return;  // the editor's own text
    std::string text = Text(Line);
    // A flagged change with a non-empty head always differs from the editor's line.
    if (Change.EndsInEditorLine || FLines.Get(Line) != text) FLines.Put(Line, text);
  });
  FChanges.Clear();
  FOriginalCount = FCount;
}
