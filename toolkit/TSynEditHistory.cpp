#include "TSynEditHistory.h"

void TSynEditHistory::Clear() {
  FUndo.clear();
  FRedo.clear();
  FStartReachable = true;
  FJoinable = false;
}

void TSynEditHistory::Drop() {
  if (!FUndo.empty()) FStartReachable = false;
  FUndo.clear();
  FRedo.clear();
  FJoinable = false;
}

namespace {
bool IsBlank(char C) { return C == ' ' || C == '\t'; }

// A single typed character on one line.
bool IsTyping(const TSynEditHistory::Step& S) {
  return S.size() == 1 && S[0].Insert && S[0].Breaks == 0 && S[0].Chars == 1;
}
}  // namespace

void TSynEditHistory::Record(Step S) {
  if (S.empty()) return;
  FRedo.clear();
  bool typing = IsTyping(S);
  if (typing && FJoinable && !FUndo.empty() && FUndo.back().size() == 1) {
    Change& last = FUndo.back()[0];
    const Change& c = S[0];
    // A word typed after a blank starts a new step, as editors usually do.
    bool newWord = IsBlank(c.Text.back()) && !IsBlank(last.Text.back());
    if (last.Insert && last.Breaks == 0 && last.Line == c.Line && last.Column + last.Chars == c.Column && !newWord) {
      last.Text += c.Text;
      last.Chars += c.Chars;
      return;
    }
  }
  FUndo.push_back(std::move(S));
  FJoinable = typing;
}

TSynEditHistory::Step TSynEditHistory::TakeUndo() {
  Step s = std::move(FUndo.back());
  FUndo.pop_back();
  FRedo.push_back(s);
  FJoinable = false;
  return s;
}

TSynEditHistory::Step TSynEditHistory::TakeRedo() {
  Step s = std::move(FRedo.back());
  FRedo.pop_back();
  FUndo.push_back(s);
  FJoinable = false;
  return s;
}

// Whether replaying C (undoing it when Backward, redoing it otherwise) would touch Line,
// which is a line of the text before the replay; if not, Line becomes its number after it.
bool TSynEditHistory::Touches(const Change& C, int& Line, bool Backward) {
  int lastWith = C.Line + (C.Insert ? C.Breaks : 0);    // last line of the change with it made
  int lastWithout = C.Line + (C.Insert ? 0 : C.Breaks);  // and without it
  int from = Backward ? lastWith : lastWithout, to = Backward ? lastWithout : lastWith;
  if (Line >= C.Line && Line <= from) return true;
  if (Line > from) Line += to - from;
  return false;
}

void TSynEditHistory::LineReplaced(int Line) {
  FJoinable = false;
  int line = Line;
  for (int g = static_cast<int>(FUndo.size()) - 1; g >= 0; --g) {
    const Step& s = FUndo[static_cast<size_t>(g)];
    bool hit = false;
    for (auto c = s.rbegin(); c != s.rend() && !hit; ++c) hit = Touches(*c, line, true);
    if (hit) {
      FUndo.erase(FUndo.begin(), FUndo.begin() + g + 1);
      FStartReachable = false;
      break;
    }
  }
  line = Line;
  for (int g = static_cast<int>(FRedo.size()) - 1; g >= 0; --g) {
    const Step& s = FRedo[static_cast<size_t>(g)];
    bool hit = false;
    for (auto c = s.begin(); c != s.end() && !hit; ++c) hit = Touches(*c, line, false);
    if (hit) {
      FRedo.erase(FRedo.begin(), FRedo.begin() + g + 1);
      break;
    }
  }
}
