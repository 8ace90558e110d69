#include "TLineIndex.h"
#include <algorithm>
#include <cstring>
#include "SysUtils.h"
#include "TStrings.h"
#include "confed.h"

namespace {
const std::vector<std::pair<int, TPropLine>> kNoClasses;

enum TSection { scNone, scAll, scConditional };

// A trimmed line that begins with "[" is a board filter; "[all]" lifts every filter.
TSection SectionOf(const std::string& Line) {
  size_t i = 0;
  while (i < Line.size() && static_cast<unsigned char>(Line[i]) <= 32) ++i;
  if (i >= Line.size() || Line[i] != '[') return scNone;
  size_t close = Line.find(']', i);
  if (close == std::string::npos) return scConditional;
  return UpperCase(Line.substr(i, close + 1 - i)) == "[ALL]" ? scAll : scConditional;
}
}  // namespace

TLineIndex::TLineIndex(TStrings& Lines, const std::vector<TConfigPanel*>& Panels)
    : FLines(Lines), FPanels(Panels), FActive(Panels.size()), FCommented(Panels.size()) {
  for (size_t p = 0; p < Panels.size(); ++p) {
    std::string key = UpperCase(Panels[p]->Prop());
    if (key.empty()) continue;
    FLongestKey = std::max(FLongestKey, key.size());
    FKeys[key].push_back(static_cast<int>(p));
  }
  int count = Lines.Count();
  FConditional.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) AddLine(Lines.Get(i));
  FOriginalCount = FCount;
}

void TLineIndex::AddLine(const std::string& S) {
  TSection section = SectionOf(S);
  if (section != scNone) FEndsConditional = section == scConditional;
  FConditional.push_back(section != scNone || FEndsConditional);
  ++FCount;
  Classify(FCount - 1, S);
}

std::string TLineIndex::Text(int Line) const {
  auto changed = FChanged.find(Line);
  return changed != FChanged.end() ? changed->second : FLines.Get(Line);
}

const std::vector<std::pair<int, TPropLine>>& TLineIndex::Classes(int Line) const {
  auto found = FClasses.find(Line);
  return found == FClasses.end() ? kNoClasses : found->second;
}

// A key counts only when blanks and "=" follow it and it does not end a longer word, so every
// panel that can claim the line is found by looking back from each "=" of the line.
void TLineIndex::Classify(int Line, const std::string& S) {
  if (FKeys.empty() || std::memchr(S.data(), '=', S.size()) == nullptr) return;
  std::vector<int> candidates;
  const std::string upper = UpperCase(S);
  std::string key;
  for (size_t e = S.find('='); e != std::string::npos; e = S.find('=', e + 1)) {
    size_t end = e;
    while (end > 0 && S[end - 1] == ' ') --end;
    size_t lowest = end > FLongestKey ? end - FLongestKey : 0;
    for (size_t start = end; start-- > lowest;) {
      if (start > 0 && IsWordByte(S[start - 1])) continue;
      key.assign(upper, start, end - start);
      auto found = FKeys.find(key);
      if (found != FKeys.end()) candidates.insert(candidates.end(), found->second.begin(), found->second.end());
    }
  }
  if (candidates.empty()) return;
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  std::vector<std::pair<int, TPropLine>> classes;
  bool owned = false;
  for (int p : candidates) {
    TPropLine c = MatchConfigLine(S, FPanels[static_cast<size_t>(p)]);
    if (c != plProp && c != plCommentProp) continue;
    classes.emplace_back(p, c);
    if (FConditional[static_cast<size_t>(Line)]) continue;
    // An active line is the panel's that reading gives it to; a later key in it is not written over it.
    if (c == plProp) {
      if (!owned) FActive[static_cast<size_t>(p)].insert(Line);
      owned = true;
    } else {
      FCommented[static_cast<size_t>(p)].insert(Line);
    }
  }
  if (!classes.empty()) FClasses[Line] = std::move(classes);
}

void TLineIndex::Unclassify(int Line) {
  auto found = FClasses.find(Line);
  if (found == FClasses.end()) return;
  for (auto [p, c] : found->second) {
    FActive[static_cast<size_t>(p)].erase(Line);
    FCommented[static_cast<size_t>(p)].erase(Line);
  }
  FClasses.erase(found);
}

std::vector<int> TLineIndex::ActiveLines(int Panel) const {
  const std::set<int>& lines = FActive[static_cast<size_t>(Panel)];
  return {lines.begin(), lines.end()};
}

int TLineIndex::FirstCommentedLine(int Panel) const {
  const std::set<int>& lines = FCommented[static_cast<size_t>(Panel)];
  return lines.empty() ? -1 : *lines.begin();
}

int TLineIndex::PanelIndex(const TConfigPanel* Panel) const {
  auto found = std::find(FPanels.begin(), FPanels.end(), Panel);
  return found == FPanels.end() ? -1 : static_cast<int>(found - FPanels.begin());
}

void TLineIndex::Put(int Line, const std::string& S) {
  Unclassify(Line);
  FChanged[Line] = S;
  Classify(Line, S);
}

void TLineIndex::Append(const std::string& S) {
  // Lines after a board filter such as [pi4] apply only to those boards.
  if (FEndsConditional) {
    FChanged[FCount] = "[all]";
    AddLine("[all]");
  }
  FChanged[FCount] = S;
  AddLine(S);
}

void TLineIndex::Flush() {
  for (const auto& [line, text] : FChanged) {
    if (line >= FOriginalCount)
      FLines.Add(text);
    else if (FLines.Get(line) != text)
      FLines.Put(line, text);
  }
  FChanged.clear();
  FOriginalCount = FCount;
}
