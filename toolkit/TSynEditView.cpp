/*
 * Keeps the byte document in step with the text buffer, records the user's edits and replays them
 * for undo and redo. Each buffer insert or erase runs two handlers: one before the change saves
 * its position and the buffer's line count in the FPending fields, and one after it adds or
 * removes store lines by the difference, re-reads the touched rows, marks them changed and passes
 * user changes to the history, grouped per user action. Buffer changes made by the window itself
 * are skipped through Changing(). Program line changes go the other way: the store changes first,
 * the window then shows them, and the history is dropped or sealed.
 */
#include "TSynEditView.h"
#include <gdk/gdkkeysyms.h>
#include <algorithm>
#include "TObject.h"

// Sets FKind for its lifetime and restores the previous kind on scope exit, also when an exception
// leaves Replay.
class TSynEditView::TKindGuard {
public:
  TKindGuard(TSynEditView& V, TChangeKind K) : FView(V), FOld(V.FKind) { V.FKind = K; }
  ~TKindGuard() { FView.FKind = FOld; }
  TKindGuard(const TKindGuard&) = delete;
  TKindGuard& operator=(const TKindGuard&) = delete;

private:
  TSynEditView& FView;
  TChangeKind FOld;
};

// Members are built in declaration order, so FView exists before FBuffer takes its buffer, and
// FWindow receives an FStore that is already built.
TSynEditView::TSynEditView()
    : FBuffer(FView.get_buffer()), FBytes(FBuffer), FGutter(FView), FWindow(*this, FView, FStore, FGutter) {
  // The store starts with one empty line, matching the single line every buffer has.
  FStore.Reset(true);
  set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
  set_shadow_type(Gtk::SHADOW_IN);
  add(FView);
  FView.set_wrap_mode(Gtk::WRAP_NONE);
  FView.set_left_margin(2);
  FView.show();

  // Each buffer signal gets a handler before the default one, which still sees the old text, and
  // one after it, which sees the new text.
  FBuffer->signal_insert().connect(sigc::mem_fun(*this, &TSynEditView::OnInsert), false);
  FBuffer->signal_insert().connect(sigc::mem_fun(*this, &TSynEditView::OnInserted), true);
  FBuffer->signal_erase().connect(sigc::mem_fun(*this, &TSynEditView::OnErase), false);
  FBuffer->signal_erase().connect(sigc::mem_fun(*this, &TSynEditView::OnErased), true);
  // Nested user actions count depth; all changes up to the end of the outermost action form one
  // history step.
  FBuffer->signal_begin_user_action().connect([this] { ++FActionDepth; });
  FBuffer->signal_end_user_action().connect([this] {
    if (FActionDepth > 0 && --FActionDepth == 0) FlushStep();
  });
  FView.signal_key_press_event().connect(sigc::mem_fun(*this, &TSynEditView::OnKeyPress), false);
  // Connected before the default handler, so the gutter draws in the view's border before the
  // text.
  FView.signal_expose_event().connect([this](GdkEventExpose* Event) {
    return FGutter.Draw(Event, FStore, FWindow.Top(), FWindow.TopPixels(), FWindow.BottomPixels());
  }, false);
  FView.signal_style_changed().connect([this](const Glib::RefPtr<Gtk::Style>&) {
    FGutter.StyleChanged();
    FWindow.StyleChanged();
    FGutter.Changed(FStore.Count());
  });
  FGutter.Changed(FStore.Count());
}

TSynEditView::~TSynEditView() = default;

// ---- lines ----

int TSynEditView::LineCount() const {
  // A single empty store line behind an empty buffer is either no line or one empty line;
  // FEmptyLine decides which, e.g. 0 after ClearLines, 1 after AppendLine("").
  if (FStore.Count() == 1 && FStore.Line(0).empty() && FBuffer->size() == 0) return FEmptyLine ? 1 : 0;
  return FStore.Count();
}

void TSynEditView::CheckIndex(int Index, int Limit) const {
  if (Index < 0 || Index >= Limit)
    throw Exception("List index (" + std::to_string(Index) + ") out of bounds");
}

std::string TSynEditView::Line(int Index) const {
  CheckIndex(Index, LineCount());
  return std::string(FStore.Line(Index));
}

std::vector<std::string> TSynEditView::Lines() const {
  std::vector<std::string> v;
  int n = LineCount();
  v.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v.emplace_back(FStore.Line(i));
  return v;
}

bool TSynEditView::WriteText(const std::function<bool(const char*, size_t)>& Write) const {
  // Lines are gathered into 64 KiB pieces; a longer line makes a piece of its own. An empty
  // document calls Write not at all and returns true.
  constexpr size_t kPiece = 1 << 16;
  std::string piece;
  piece.reserve(kPiece);
  for (int i = 0, n = LineCount(); i < n; ++i) {
    std::string_view l = FStore.Line(i);
    if (piece.size() + l.size() + 1 > kPiece && !piece.empty()) {
      if (!Write(piece.data(), piece.size())) return false;
      piece.clear();
    }
    piece += l;
    piece += '\n';
  }
  return piece.empty() || Write(piece.data(), piece.size());
}

std::string TSynEditView::ReadRow(int Index) const {
  Gtk::TextIter start = FBuffer->get_iter_at_line(Index), end = start;
  // forward_to_line_end on an iterator already at a line end would move on to the next line's end.
  if (!end.ends_line()) end.forward_to_line_end();
  return TSynEditBytes::ToBytes(FBuffer->get_slice(start, end, true).raw());
}

// Lines whose text a buffer change may have touched; a line break can join or split its neighbours.
void TSynEditView::ReadRows(int First, int Last) {
  // First and Last are buffer lines, clamped to the buffer; the store index adds the window's top.
  First = std::max(0, First);
  Last = std::min(Last, FBuffer->get_line_count() - 1);
  for (int i = First; i <= Last; ++i) FStore.Put(FWindow.Top() + i, ReadRow(i));
}

// The program's changes go to the store first; the window then shows those inside it. The change
// bar states come out as the same change typed into the buffer would leave them.
void TSynEditView::PutLine(int Index, const std::string& S) {
  CheckIndex(Index, LineCount());
  // An unchanged line keeps its state, and the history is left alone.
  if (FStore.Line(Index) == S) return;
  FStore.Put(Index, S);
  FStore.SetState(Index, lsChanged);
  FWindow.ShowPut(Index);
  FHistory.LineReplaced(Index);
  ProgramChanged(true);
}

void TSynEditView::AppendLine(const std::string& S) {
  int n = LineCount();
  // Steps recorded on an empty buffer cannot tell the new line from the text they restore; a line
  // added after the last one leaves every recorded position where it was.
  if (FBuffer->size() == 0)
    FHistory.Drop();
  else
    FHistory.Seal();
  // The store's one empty line stands for the empty document, so the first line replaces it rather
  // than being inserted after it.
  if (n == 0) {
    FStore.Put(0, S);
    FStore.SetState(0, lsChanged);
    FWindow.ShowPut(0);
  } else {
    FStore.Insert(n, S, lsChanged);
    FWindow.ShowAppended();
  }
  ProgramChanged(true);
}

void TSynEditView::InsertLine(int Index, const std::string& S) {
  int n = LineCount();
  CheckIndex(Index, n + 1);
  if (Index == n) return AppendLine(S);
  FHistory.Drop();
  // An empty line put before an empty one leaves that one as it was.
  bool keepsLine = S.empty() && FStore.Line(Index).empty();
  // The new line takes the old state of the line at Index. For example, inserting "" before an
  // empty saved line leaves the new line saved and marks the pushed-down line changed.
  FStore.Insert(Index, S, FStore.State(Index));
  FStore.SetState(Index + 1, lsChanged);
  if (!keepsLine) FStore.SetState(Index, lsChanged);
  FWindow.ShowInserted(Index);
  ProgramChanged(true);
}

void TSynEditView::DeleteLine(int Index) {
  int n = LineCount();
  CheckIndex(Index, n);
  FHistory.Drop();
  if (n == 1) {
    // The store keeps one empty line for a text without lines.
    FStore.Put(0, "");
    FStore.SetState(0, lsChanged);
    FWindow.ShowPut(0);
  } else {
    FStore.Erase(Index, 1);
    // Marks the line now at Index, or the new last line when the last one went: with n = 5,
    // deleting 4 marks 3.
    FStore.SetState(Index < n - 1 ? Index : Index - 1, lsChanged);
    FWindow.ShowDeleted(Index);
  }
  // Deleting the only line leaves no line, so LineCount then gives 0.
  ProgramChanged(n > 1);
}

// An empty buffer shows one empty line after every program change but the deletion of the last line.
void TSynEditView::ProgramChanged(bool HasLines) {
  FEmptyLine = HasLines;
  FGutter.Changed(FStore.Count());
  FWindow.QueueSync();
}

void TSynEditView::ClearLines() { SetStore(TSynEditStore()); }

void TSynEditView::SetStore(TSynEditStore Store) {
  // Read before Reset, so an empty store means no line and a single empty line means one line.
  bool emptyLine = Store.Count() == 1 && Store.Line(0).empty();
  if (Store.Count() == 0) Store.Reset(true);
  FStore = std::move(Store);
  FWindow.Reset();
  FEmptyLine = emptyLine;
  FStep.clear();
  FHistory.Clear();
  FBuffer->place_cursor(FBuffer->begin());
  FWindow.UpdateSpacers();
  FGutter.Changed(FStore.Count());
  FWindow.QueueSync();
}

// ---- recording the user's changes ----

void TSynEditView::Remember(TSynEditHistory::Change C) {
  FModified = true;
  // After a user edit, an empty buffer counts as no line.
  FEmptyLine = false;
  FStep.push_back(std::move(C));
  // Outside a user action, each change is its own step.
  if (FActionDepth == 0) FlushStep();
}

void TSynEditView::FlushStep() {
  if (FStep.empty()) return;
  FHistory.Record(std::move(FStep));
  FStep.clear();
}

void TSynEditView::OnInsert(const Gtk::TextIter& Pos, const Glib::ustring& Text, int) {
  FPendingLine = Pos.get_line();
  // Character offset before the insertion, which FBytes.Mark needs once the text is in.
  FPendingOffset = Pos.get_offset();
  FPendingLines = FBuffer->get_line_count();
  // A line break added at the end of a line leaves that line as it was.
  FPendingKeepsLine = Pos.ends_line() && !Text.empty() && Text[0] == '\n';
  // Breaks stays 0 here and is filled in once the inserted text's end is known.
  FPending = TSynEditHistory::Change{true, FWindow.Top() + Pos.get_line(), Pos.get_line_offset(), Text.raw(),
                                     static_cast<int>(Text.length()), 0};
}

void TSynEditView::OnInserted(const Gtk::TextIter& Pos, const Glib::ustring& Text, int) {
  // Runs for the window's own insertions too, since every buffer text goes through FBytes.
  FBytes.Mark(FPendingOffset, Text);
  // The window's own changes show the document; the others change it.
  if (!FWindow.Changing()) {
    int added = std::max(0, FBuffer->get_line_count() - FPendingLines);
    FStore.InsertEmpty(FWindow.Top() + FPendingLine + 1, added);
    ReadRows(FPendingLine - 1, FPendingLine + added + 1);
    MarkLines(FPendingKeepsLine ? FPendingLine + 1 : FPendingLine, FPendingLine + added);
    if (FKind == ckUser) {
      // After the insertion Pos stands at the end of the inserted text, so its line minus the
      // start line is the count of line breaks.
      FPending.Breaks = Pos.get_line() - FPendingLine;
      Remember(std::move(FPending));
    } else {
      FEmptyLine = false;
    }
    FWindow.UpdateSpacers();
    FWindow.QueueSync();
  }
  // Runs for every insertion, so the gutter also follows the window's own changes.
  FGutter.Changed(FStore.Count());
}

void TSynEditView::OnErase(const Gtk::TextIter& Start, const Gtk::TextIter& End) {
  FPendingLine = Start.get_line();
  FPendingLines = FBuffer->get_line_count();
  if (FWindow.Changing()) return;
  // Keeps the erased text for re-inserting, plus the character and line-break counts that undoing
  // an insertion erases by.
  FPending = TSynEditHistory::Change{false, FWindow.Top() + Start.get_line(), Start.get_line_offset(),
                                     FBuffer->get_slice(Start, End, true).raw(),
                                     End.get_offset() - Start.get_offset(), End.get_line() - Start.get_line()};
}

void TSynEditView::OnErased(const Gtk::TextIter&, const Gtk::TextIter&) {
  if (FWindow.Changing()) return;
  int removed = std::max(0, FPendingLines - FBuffer->get_line_count());
  FStore.Erase(FWindow.Top() + FPendingLine + 1, removed);
  ReadRows(FPendingLine - 1, FPendingLine + 1);
  MarkLines(FPendingLine, FPendingLine);
  if (FKind == ckUser)
    Remember(std::move(FPending));
  else
    FEmptyLine = false;
  FWindow.UpdateSpacers();
  FWindow.QueueSync();
  FGutter.Changed(FStore.Count());
}

// ---- undo and redo ----

void TSynEditView::Replay(const TSynEditHistory::Step& S, bool Backward) {
  TKindGuard guard(*this, ckReplay);
  Gtk::TextIter cursor;
  auto apply = [&](const TSynEditHistory::Change& c, bool insert) {
    // A change outside the window is made where it is, with the window moved there first.
    FWindow.EnsureShown(c.Line, c.Line + (insert ? 0 : c.Breaks));
    // c.Line is a document line; after EnsureShown it sits at c.Line - Top in the buffer.
    Gtk::TextIter at = FBuffer->get_iter_at_line_offset(c.Line - FWindow.Top(), c.Column);
    if (insert) {
      cursor = FBuffer->insert(at, c.Text);
    } else {
      Gtk::TextIter end = at;
      end.forward_chars(c.Chars);
      cursor = FBuffer->erase(at, end);
    }
  };
  // Undo walks the step backwards with each change turned round: an insertion is erased and an
  // erasure inserted again.
  if (Backward)
    for (auto c = S.rbegin(); c != S.rend(); ++c) apply(*c, !c->Insert);
  else
    for (const auto& c : S) apply(c, c.Insert);
  FBuffer->place_cursor(cursor);
  FView.scroll_to(FBuffer->get_insert());
}

void TSynEditView::Undo() {
  // Changes of an unfinished user action become a step first, so they are undone before older
  // ones.
  FlushStep();
  if (!FHistory.CanUndo()) return;
  Replay(FHistory.TakeUndo(), true);
  if (FHistory.AtStart()) FModified = false;
}

void TSynEditView::Redo() {
  FlushStep();
  if (!FHistory.CanRedo()) return;
  Replay(FHistory.TakeRedo(), false);
  FModified = true;
}

bool TSynEditView::OnKeyPress(GdkEventKey* Event) {
  constexpr guint mods = GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK;
  // Only Control, Shift and Alt are compared; the key is lower-cased, so Ctrl+Shift+Z arrives as Z
  // and still matches z.
  guint state = Event->state & mods;
  guint key = gdk_keyval_to_lower(Event->keyval);
  if (key == GDK_z && state == GDK_CONTROL_MASK) {
    Undo();
    return true;
  }
  if ((key == GDK_z && state == (GDK_CONTROL_MASK | GDK_SHIFT_MASK)) || (key == GDK_y && state == GDK_CONTROL_MASK)) {
    Redo();
    return true;
  }
  // Typing goes where the cursor was left, also when the view was scrolled far from it.
  bool edits = gdk_keyval_to_unicode(Event->keyval) != 0 || key == GDK_Return || key == GDK_KP_Enter ||
               key == GDK_BackSpace || key == GDK_Delete || key == GDK_KP_Delete || key == GDK_Tab;
  if (edits && !(state & (GDK_CONTROL_MASK | GDK_MOD1_MASK))) FWindow.BringBackCursor();
  // Returning false lets the view handle the key as usual.
  return false;
}

// ---- change bar ----

void TSynEditView::MarkLines(int First, int Last) {
  // Buffer lines, stopping at the buffer's last line; the store index adds the window's top.
  for (int i = First; i <= Last && i < FBuffer->get_line_count(); ++i) FStore.SetState(FWindow.Top() + i, lsChanged);
}

void TSynEditView::MarkSaved() {
  // Only changed lines become saved; lines in other states keep them.
  FStore.ChangeStates(lsChanged, lsSaved);
  FGutter.Changed(FStore.Count());
}
