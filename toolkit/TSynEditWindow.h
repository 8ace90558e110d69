#pragma once
#include <gtkmm.h>
#include <string>
#include "TSynEditGutter.h"
#include "TSynEditStore.h"

// The part of the text editor's document that its text buffer holds. A long document is not put
// into the buffer whole: the buffer holds a window of its lines around what is on screen, with room
// kept above and below for the others, and the window moves as the view scrolls. Every change of
// the buffer made here shows lines of the document and is no edit of it.
class TSynEditWindow {
public:
  TSynEditWindow(Gtk::ScrolledWindow& Scrolled, Gtk::TextView& View, const TSynEditStore& Store, TSynEditGutter& Gutter);
  ~TSynEditWindow();
  TSynEditWindow(const TSynEditWindow&) = delete;
  TSynEditWindow& operator=(const TSynEditWindow&) = delete;

  // The document lines in the buffer: Top up to End.
  int Top() const { return FTop; }
  int End() const { return FTop + FBuffer->get_line_count(); }
  int TopPixels() const { return FTopPixels; }
  int BottomPixels() const { return FBottomPixels; }
  // Whether the buffer is being changed from here.
  bool Changing() const { return FChanging > 0; }

  // Shows the start of a document just taken.
  void Reset();
  // The program changed the document: a line replaced, inserted before Index, appended, or deleted
  // at Index; the lines inside the window follow.
  void ShowPut(int Index);
  void ShowInserted(int Index);
  void ShowAppended();
  void ShowDeleted(int Index);
  // Moves the window so that the lines First to Last are in it.
  void EnsureShown(int First, int Last);
  // Brings the line of a cursor left outside the window back, with the cursor in its place.
  void BringBackCursor();
  void StyleChanged();
  void UpdateSpacers();
  void QueueSync();

private:
  class TChangingGuard;
  bool Whole() const { return FTop == 0 && FBuffer->get_line_count() == FStore.Count(); }
  Gtk::TextIter LineStart(int Index) const { return FBuffer->get_iter_at_line(Index); }
  Gtk::TextIter LineEnd(int Index) const;
  std::string DisplayLines(int First, int End) const;
  void MoveWindow(int First, int End);
  void ShowAround(int First, int Last, bool KeepSelection);
  void Sync();
  int DocumentLineAt(int Y);
  int LineHeight();
  void RestoreCursor();
  void OnMoveCursor(Gtk::MovementStep Step, int Count, bool Extend);
  static constexpr int kWindowLines = 3000;  // a longer document is shown through a window this long
  static constexpr int kWindowMargin = 800;  // the window moves once the screen comes this close to its edge

  Gtk::TextView& FView;
  Glib::RefPtr<Gtk::TextBuffer> FBuffer;
  const TSynEditStore& FStore;
  TSynEditGutter& FGutter;
  int FChanging = 0;
  // The room for the document lines above and below the window.
  Glib::RefPtr<Gtk::TextTag> FTopSpace, FBottomSpace;
  int FTopPixels = 0, FBottomPixels = 0;
  int FTop = 0;
  int FLineHeight = 0;  // 0 until measured with the present style
  sigc::connection FSyncIdle;
  // Where the cursor is while its line is outside the window (line -1 when it is not).
  int FParkedLine = -1, FParkedColumn = 0;
};
