#pragma once
#include <gtkmm.h>
#include <string>
#include <vector>
#include "TSynEditHistory.h"

// The text editor's widgets and document: a text view in a scrolled window, the gutter drawn
// in the view's left border, the lines as bytes, the modified state and the undo history.
// Bytes that the text buffer cannot hold (invalid UTF-8, NUL, line breaks inside a line) are
// shown as the private-use characters U+F700 + byte, marked, and turned back on reading.
class TSynEditView : public Gtk::ScrolledWindow {
public:
  TSynEditView();
  Gtk::TextView& View() { return FView; }

  int LineCount() const;
  std::string Line(int Index) const;
  // Every line at once, as Line gives them.
  std::vector<std::string> Lines() const;
  std::string Text() const;
  // The program's own line changes: never recorded, never change the modified state.
  void PutLine(int Index, const std::string& S);
  void InsertLine(int Index, const std::string& S);
  void DeleteLine(int Index);
  // Puts only the lines that differ from Lines, then adds or deletes lines at the end.
  void PutChangedLines(const std::vector<std::string>& Lines);
  // Emptying and loading forget the history and the change bar.
  void ClearLines();
  void SetLines(const std::vector<std::string>& Lines);

  bool Modified() const { return FModified; }
  bool CanUndo() const { return FHistory.CanUndo(); }
  bool CanRedo() const { return FHistory.CanRedo(); }
  void Undo();
  void Redo();
  void MarkSaved();

private:
  // Who is changing the buffer: the user is recorded, the others are not; loading marks no line.
  enum TChangeKind { ckUser, ckReplay, ckProgram, ckLoad };
  enum TLineState : unsigned char { lsNone, lsChanged, lsSaved };
  class TKindGuard;

  void AppendLine(const std::string& S);
  void CheckIndex(int Index, int Limit) const;
  Gtk::TextIter LineStart(int Index) const;
  Gtk::TextIter LineEnd(int Index) const;
  std::string ReadRow(int Index) const;
  void ReadRows(int First, int Last);
  void Remember(TSynEditHistory::Change C);
  void FlushStep();
  void Replay(const TSynEditHistory::Step& S, bool Backward);
  void MarkLines(int First, int Last);
  void MarkBytes(const Gtk::TextIter& Start, const Gtk::TextIter& End);
  void GutterChanged();
  int DigitWidth();

  void OnInsert(const Gtk::TextIter& Pos, const Glib::ustring& Text, int Bytes);
  void OnInserted(const Gtk::TextIter& Pos, const Glib::ustring& Text, int Bytes);
  void OnErase(const Gtk::TextIter& Start, const Gtk::TextIter& End);
  void OnErased(const Gtk::TextIter& Start, const Gtk::TextIter& End);
  bool OnKeyPress(GdkEventKey* Event);
  bool OnExpose(GdkEventExpose* Event);

  Gtk::TextView FView;
  Glib::RefPtr<Gtk::TextBuffer> FBuffer;
  Glib::RefPtr<Gtk::TextTag> FByteTag;
  TSynEditHistory FHistory;
  TSynEditHistory::Step FStep;  // changes of the user action in progress
  int FActionDepth = 0;
  TChangeKind FKind = ckUser;
  bool FModified = false;
  // An empty buffer holds either no line or one empty line; the program's changes tell which.
  bool FEmptyLine = false;
  std::vector<unsigned char> FLineStates;  // one per buffer line
  // The buffer's lines as bytes, kept in step with every change, so that reading costs no buffer walk.
  std::vector<std::string> FRows;
  int FNumberWidth = 0;
  int FDigitWidth = 0;  // 0 until measured with the present style
  // What the signal's first handler saw, for the one that runs after the change.
  TSynEditHistory::Change FPending;
  int FPendingLine = 0, FPendingOffset = 0, FPendingLines = 0;
  bool FPendingKeepsLine = false;
};
