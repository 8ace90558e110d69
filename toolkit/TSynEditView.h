#pragma once
#include <gtkmm.h>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>
#include "TSynEditHistory.h"
#include "TSynEditStore.h"

// The text editor's widgets and document: a text view in a scrolled window, the gutter drawn
// in the view's left border, the lines as bytes, the modified state and the undo history.
// Bytes that the text buffer cannot hold (invalid UTF-8, NUL, line breaks inside a line) are
// shown as the private-use characters U+F700 + byte, marked, and turned back on reading.
// A long document is not put into the text buffer whole: the buffer holds a window of its lines
// around what is on screen, with room kept above and below for the others, and the window moves
// as the view scrolls. Line numbers, the change bar and the history count document lines.
class TSynEditView : public Gtk::ScrolledWindow {
public:
  TSynEditView();
  ~TSynEditView() override;
  Gtk::TextView& View() { return FView; }

  int LineCount() const;
  std::string Line(int Index) const;
  // Every line at once, as Line gives them.
  std::vector<std::string> Lines() const;
  // Hands the file content (every line followed by LF) to Write in pieces; stops at the first false.
  bool WriteText(const std::function<bool(const char*, size_t)>& Write) const;
  // The program's own line changes: never recorded, never change the modified state.
  void PutLine(int Index, const std::string& S);
  void InsertLine(int Index, const std::string& S);
  void DeleteLine(int Index);
  // Emptying and loading forget the history and the change bar.
  void ClearLines();
  // Takes a loaded document.
  void SetStore(TSynEditStore Store);

  bool Modified() const { return FModified; }
  bool CanUndo() const { return FHistory.CanUndo(); }
  bool CanRedo() const { return FHistory.CanRedo(); }
  void Undo();
  void Redo();
  void MarkSaved();

private:
  // Who is changing the buffer: the user is recorded, the others are not; showing other lines
  // of the document changes only the buffer.
  enum TChangeKind { ckUser, ckReplay, ckProgram, ckWindow };
  enum TLineState : unsigned char { lsNone, lsChanged, lsSaved };
  class TKindGuard;

  void AppendLine(const std::string& S);
  // The document lines in the buffer: FTop up to WindowEnd.
  int WindowEnd() const { return FTop + FBuffer->get_line_count(); }
  bool Whole() const { return FTop == 0 && FBuffer->get_line_count() == FStore.Count(); }
  // Whether the program's line changes may go through the buffer as for a short document.
  bool ThroughBuffer() const { return Whole() && FStore.Count() < kWindowLines; }
  std::string DisplayLines(int First, int End) const;
  void MoveWindow(int First, int End);
  void ShowAround(int First, int Last, bool KeepSelection);
  void EnsureShown(int First, int Last);
  void UpdateSpacers();
  void QueueSync();
  void Sync();
  int DocumentLineAt(int Y);
  int LineHeight();
  void RestoreCursor();
  void OnMoveCursor(Gtk::MovementStep Step, int Count, bool Extend);
  static constexpr int kWindowLines = 3000;  // a longer document is shown through a window this long
  static constexpr int kWindowMargin = 800;  // the window moves once the screen comes this close to its edge
  void CheckIndex(int Index, int Limit) const;
  Gtk::TextIter LineStart(int Index) const;
  Gtk::TextIter LineEnd(int Index) const;
  std::string ReadRow(int Index) const;
  void ReadRows(int First, int Last);
  void Remember(TSynEditHistory::Change C);
  void FlushStep();
  void Replay(const TSynEditHistory::Step& S, bool Backward);
  void MarkLines(int First, int Last);
  void MarkBytes(int Offset, const Glib::ustring& Text);
  void GutterChanged();
  int DigitWidth();
  const Glib::RefPtr<Pango::Layout>& NumberLayout(int Number);

  void OnInsert(const Gtk::TextIter& Pos, const Glib::ustring& Text, int Bytes);
  void OnInserted(const Gtk::TextIter& Pos, const Glib::ustring& Text, int Bytes);
  void OnErase(const Gtk::TextIter& Start, const Gtk::TextIter& End);
  void OnErased(const Gtk::TextIter& Start, const Gtk::TextIter& End);
  bool OnKeyPress(GdkEventKey* Event);
  bool OnExpose(GdkEventExpose* Event);

  Gtk::TextView FView;
  Glib::RefPtr<Gtk::TextBuffer> FBuffer;
  Glib::RefPtr<Gtk::TextTag> FByteTag;
  // The room for the document lines above and below the window.
  Glib::RefPtr<Gtk::TextTag> FTopSpace, FBottomSpace;
  int FTopPixels = 0, FBottomPixels = 0;
  int FTop = 0;
  // Line numbers shaped once: every redraw of the gutter asks for the same numbers again.
  std::unordered_map<int, Glib::RefPtr<Pango::Layout>> FNumberLayouts;
  static constexpr size_t kKeptNumbers = 512;  // a few screens full, even on a tall screen
  int FLineHeight = 0;  // 0 until measured with the present style
  sigc::connection FSyncIdle;
  // Where the cursor is while its line is outside the window (line -1 when it is not).
  int FParkedLine = -1, FParkedColumn = 0;
  TSynEditHistory FHistory;
  TSynEditHistory::Step FStep;  // changes of the user action in progress
  int FActionDepth = 0;
  TChangeKind FKind = ckUser;
  bool FModified = false;
  // An empty buffer holds either no line or one empty line; the program's changes tell which.
  bool FEmptyLine = false;
  // The document as bytes, with the change bar states, kept in step with every change of the
  // buffer, so that reading costs no buffer walk.
  TSynEditStore FStore;
  int FNumberWidth = 0;
  int FDigitWidth = 0;  // 0 until measured with the present style
  // What the signal's first handler saw, for the one that runs after the change.
  TSynEditHistory::Change FPending;
  int FPendingLine = 0, FPendingOffset = 0, FPendingLines = 0;
  bool FPendingKeepsLine = false;
};
