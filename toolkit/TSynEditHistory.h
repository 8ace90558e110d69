#pragma once
#include <string>
#include <vector>

// The text editor's undo and redo history of the user's own edits. Positions are lines and
// columns (in characters), so that the program may replace a line the history does not touch.
class TSynEditHistory {
public:
  // One primitive change: Text inserted at, or removed from, Line and Column.
  struct Change {
    bool Insert = true;
    int Line = 0, Column = 0;
    std::string Text;  // UTF-8 as the buffer holds it
    int Chars = 0;     // characters in Text
    int Breaks = 0;    // line breaks in Text
  };
  // The changes of one user action, in the order they were made; undone as one.
  using Step = std::vector<Change>;

  // Forgets every step; the present text is the one that undoing everything returns to.
  void Clear();
  // Forgets every step after a change that the history cannot follow; undoing everything
  // can no longer return to the text of the last Clear if a step was lost.
  void Drop();
  // A new user step: the redo steps are dropped, and typing of one character in a row
  // joins the previous step.
  void Record(Step S);
  bool CanUndo() const { return !FUndo.empty(); }
  bool CanRedo() const { return !FRedo.empty(); }
  // Moves the newest step to the redo list and returns it for undoing.
  Step TakeUndo();
  // Moves the next redo step back to the undo list and returns it for redoing.
  Step TakeRedo();
  // True when everything since the last Clear has been undone.
  bool AtStart() const { return FUndo.empty() && FStartReachable; }
  // The program replaced the text of Line: the steps that touch it, and every step that
  // depends on them, are dropped, since undoing them would mix their text with the program's.
  void LineReplaced(int Line);
  // The next step starts afresh instead of joining the previous one.
  void Seal() { FJoinable = false; }

private:
  static bool Touches(const Change& C, int& Line, bool Backward);
  std::vector<Step> FUndo, FRedo;
  bool FStartReachable = true;
  bool FJoinable = false;
};
