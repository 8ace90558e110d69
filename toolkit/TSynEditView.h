#pragma once
#include <gtkmm.h>
#include <functional>
#include <string>
#include <vector>
#include "TSynEditBytes.h"
#include "TSynEditGutter.h"
#include "TSynEditHistory.h"
#include "TSynEditStore.h"
#include "TSynEditWindow.h"

// The text editor's widgets and document: a text view in a scrolled window, the gutter drawn
// in the view's left border, the lines as bytes, the modified state and the undo history.
// The buffer shows the bytes as TSynEditBytes does, and holds the lines of the document that
// TSynEditWindow puts there. Line numbers, the change bar and the history count document lines.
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
  // Who is changing the buffer: the user is recorded, undo and redo are not. The window's own
  // changes only show other lines of the document.
  enum TChangeKind { ckUser, ckReplay };
  class TKindGuard;

  void AppendLine(const std::string& S);
  void ProgramChanged(bool HasLines);
  void CheckIndex(int Index, int Limit) const;
  std::string ReadRow(int Index) const;
  void ReadRows(int First, int Last);
  void Remember(TSynEditHistory::Change C);
  void FlushStep();
  void Replay(const TSynEditHistory::Step& S, bool Backward);
  void MarkLines(int First, int Last);

  void OnInsert(const Gtk::TextIter& Pos, const Glib::ustring& Text, int Bytes);
  void OnInserted(const Gtk::TextIter& Pos, const Glib::ustring& Text, int Bytes);
  void OnErase(const Gtk::TextIter& Start, const Gtk::TextIter& End);
  void OnErased(const Gtk::TextIter& Start, const Gtk::TextIter& End);
  bool OnKeyPress(GdkEventKey* Event);

  Gtk::TextView FView;
  Glib::RefPtr<Gtk::TextBuffer> FBuffer;
  // The document as bytes, with the change bar states, kept in step with every change of the
  // buffer, so that reading costs no buffer walk.
  TSynEditStore FStore;
  TSynEditBytes FBytes;
  TSynEditGutter FGutter;
  TSynEditWindow FWindow;
  TSynEditHistory FHistory;
  TSynEditHistory::Step FStep;  // changes of the user action in progress
  int FActionDepth = 0;
  TChangeKind FKind = ckUser;
  bool FModified = false;
  // An empty buffer holds either no line or one empty line; the program's changes tell which.
  bool FEmptyLine = false;
  // What the signal's first handler saw, for the one that runs after the change.
  TSynEditHistory::Change FPending;
  int FPendingLine = 0, FPendingOffset = 0, FPendingLines = 0;
  bool FPendingKeepsLine = false;
};
