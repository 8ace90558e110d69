#include "TSynEditView.h"
#include <gdk/gdkkeysyms.h>
#include <algorithm>
#include "TGraphics.h"
#include "TObject.h"

namespace {
// Gutter columns from the left, in pixels; the line numbers take at least kNumbers.
constexpr int kMarks = 24, kNumbers = 21, kChangeBar = 4, kSeparator = 2, kFolding = 10;
constexpr TColor kChangedColor = 59900;  // 0x00E9FC: yellow
constexpr TColor kSavedColor = clGreen;
constexpr gunichar kByteBase = 0xF700;   // U+F700 + byte stands for a byte the buffer cannot hold

bool IsByteChar(gunichar C) { return C >= kByteBase && C <= kByteBase + 0xFF; }

void AppendByteChar(std::string& Out, unsigned char B) {
  Out += char(0xEF);
  Out += char(0x9C + (B >> 6));
  Out += char(0x80 | (B & 0x3F));
}

// Length of the valid UTF-8 character at P that the buffer may hold as it is, or 0.
size_t PlainCharLength(const std::string& S, size_t P) {
  auto b = static_cast<unsigned char>(S[P]);
  if (b < 0x80) return (b == 0 || b == '\n' || b == '\r') ? 0 : 1;
  size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
  if (n == 0 || P + n > S.size()) return 0;
  if (!g_utf8_validate(S.data() + P, static_cast<gssize>(n), nullptr)) return 0;
  gunichar c = g_utf8_get_char(S.data() + P);
  // Our own stand-ins, and the separators the buffer would take for line breaks.
  if (IsByteChar(c) || c == 0x85 || c == 0x2028 || c == 0x2029) return 0;
  return n;
}

std::string ToDisplay(const std::string& Bytes) {
  std::string out;
  out.reserve(Bytes.size());
  for (size_t p = 0; p < Bytes.size();) {
    size_t n = PlainCharLength(Bytes, p);
    if (n == 0) {
      AppendByteChar(out, static_cast<unsigned char>(Bytes[p]));
      ++p;
    } else {
      out.append(Bytes, p, n);
      p += n;
    }
  }
  return out;
}

// The display text is valid UTF-8; U+F700..U+F7FF is EF 9C..9F 80..BF.
std::string ToBytes(const std::string& Display) {
  std::string out;
  out.reserve(Display.size());
  for (size_t p = 0; p < Display.size(); ++p) {
    auto b = static_cast<unsigned char>(Display[p]);
    auto b2 = p + 2 < Display.size() ? static_cast<unsigned char>(Display[p + 1]) : 0;
    if (b == 0xEF && b2 >= 0x9C && b2 <= 0x9F) {
      out += char(((b2 - 0x9C) << 6) | (static_cast<unsigned char>(Display[p + 2]) & 0x3F));
      p += 2;
    } else {
      out += char(b);
    }
  }
  return out;
}

bool HasByteChars(const Glib::ustring& S) {
  const std::string& r = S.raw();
  for (size_t p = 0; p + 1 < r.size(); ++p)
    if (static_cast<unsigned char>(r[p]) == 0xEF && static_cast<unsigned char>(r[p + 1]) >= 0x9C &&
        static_cast<unsigned char>(r[p + 1]) <= 0x9F)
      return true;
  return false;
}

void SetSource(const Cairo::RefPtr<Cairo::Context>& Cr, TColor Color) {
  Gdk::Color c(ColorToHtml(Color));
  Cr->set_source_rgb(c.get_red_p(), c.get_green_p(), c.get_blue_p());
}
}  // namespace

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

TSynEditView::TSynEditView() : FBuffer(FView.get_buffer()) {
  FStore.Reset(true);
  set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
  set_shadow_type(Gtk::SHADOW_IN);
  add(FView);
  FView.set_wrap_mode(Gtk::WRAP_NONE);
  FView.set_left_margin(2);
  FView.show();
  FByteTag = FBuffer->create_tag();
  FByteTag->property_background() = "#ffc8c8";
  FByteTag->property_foreground() = "#b00000";
  FTopSpace = FBuffer->create_tag();
  FBottomSpace = FBuffer->create_tag();

  FBuffer->signal_insert().connect(sigc::mem_fun(*this, &TSynEditView::OnInsert), false);
  FBuffer->signal_insert().connect(sigc::mem_fun(*this, &TSynEditView::OnInserted), true);
  FBuffer->signal_erase().connect(sigc::mem_fun(*this, &TSynEditView::OnErase), false);
  FBuffer->signal_erase().connect(sigc::mem_fun(*this, &TSynEditView::OnErased), true);
  FBuffer->signal_begin_user_action().connect([this] { ++FActionDepth; });
  FBuffer->signal_end_user_action().connect([this] {
    if (FActionDepth > 0 && --FActionDepth == 0) FlushStep();
  });
  // A cursor the user places is where it is; one parked outside the window is forgotten.
  FBuffer->signal_mark_set().connect([this](const Gtk::TextIter&, const Glib::RefPtr<Gtk::TextMark>& M) {
    if (FKind != ckWindow && M == FBuffer->get_insert()) FParkedLine = -1;
  });
  FView.signal_key_press_event().connect(sigc::mem_fun(*this, &TSynEditView::OnKeyPress), false);
  FView.signal_expose_event().connect(sigc::mem_fun(*this, &TSynEditView::OnExpose), false);
  g_signal_connect(FView.gobj(), "move-cursor",
                   G_CALLBACK(+[](GtkTextView*, GtkMovementStep Step, gint Count, gboolean Extend, gpointer Self) {
                     static_cast<TSynEditView*>(Self)->OnMoveCursor(static_cast<Gtk::MovementStep>(Step), Count, Extend);
                   }), this);
  // Selecting everything takes the whole document into the buffer, so that the selection is all of it.
  g_signal_connect(FView.gobj(), "select-all", G_CALLBACK(+[](GtkTextView*, gboolean Select, gpointer Self) {
    auto* v = static_cast<TSynEditView*>(Self);
    if (Select && !v->Whole()) v->MoveWindow(0, v->FStore.Count());
  }), this);
  // The context menu's "Select All" selects through no signal: it takes the whole document too.
  FView.signal_populate_popup().connect([this](Gtk::Menu* Menu) {
    const char* selectAll = g_dgettext("gtk20", "Select _All");
    for (Gtk::Widget* w : Menu->get_children()) {
      auto* item = dynamic_cast<Gtk::MenuItem*>(w);
      auto* label = item ? dynamic_cast<Gtk::Label*>(item->get_child()) : nullptr;
      if (label && label->get_label() == selectAll)
        item->signal_activate().connect([this] {
          if (!Whole()) MoveWindow(0, FStore.Count());
          FBuffer->select_range(FBuffer->begin(), FBuffer->end());
        });
    }
  });
  FView.signal_style_changed().connect([this](const Glib::RefPtr<Gtk::Style>&) {
    FDigitWidth = 0;
    FLineHeight = 0;
    FNumberLayouts.clear();
    UpdateSpacers();
    GutterChanged();
  });
  get_vadjustment()->signal_value_changed().connect([this] { QueueSync(); });
  get_vadjustment()->signal_changed().connect([this] { QueueSync(); });
  GutterChanged();
}

TSynEditView::~TSynEditView() { FSyncIdle.disconnect(); }

// ---- lines ----

int TSynEditView::LineCount() const {
  if (FStore.Count() == 1 && FStore.Line(0).empty() && FBuffer->size() == 0) return FEmptyLine ? 1 : 0;
  return FStore.Count();
}

void TSynEditView::CheckIndex(int Index, int Limit) const {
  if (Index < 0 || Index >= Limit)
    throw Exception("List index (" + std::to_string(Index) + ") out of bounds");
}

Gtk::TextIter TSynEditView::LineStart(int Index) const { return FBuffer->get_iter_at_line(Index); }

Gtk::TextIter TSynEditView::LineEnd(int Index) const {
  Gtk::TextIter e = FBuffer->get_iter_at_line(Index);
  if (!e.ends_line()) e.forward_to_line_end();
  return e;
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
  return ToBytes(FBuffer->get_slice(LineStart(Index), LineEnd(Index), true).raw());
}

// Lines whose text a buffer change may have touched; a line break can join or split its neighbours.
void TSynEditView::ReadRows(int First, int Last) {
  First = std::max(0, First);
  Last = std::min(Last, FBuffer->get_line_count() - 1);
  for (int i = First; i <= Last; ++i) FStore.Put(FTop + i, ReadRow(i));
}

std::string TSynEditView::DisplayLines(int First, int End) const {
  std::string text;
  for (int i = First; i < End; ++i) {
    if (i > First) text += '\n';
    text += ToDisplay(std::string(FStore.Line(i)));
  }
  return text;
}

void TSynEditView::PutLine(int Index, const std::string& S) {
  CheckIndex(Index, LineCount());
  if (FStore.Line(Index) == S) return;
  TKindGuard guard(*this, ckProgram);
  if (!Whole()) {
    FStore.Put(Index, S);
    FStore.SetState(Index, lsChanged);
    if (Index >= FTop && Index < WindowEnd()) {
      TKindGuard shown(*this, ckWindow);
      int b = Index - FTop;
      Gtk::TextIter at = FBuffer->erase(LineStart(b), LineEnd(b));
      FBuffer->insert(at, ToDisplay(S));
      // Only the window's first and last lines carry the room above and below.
      if (b == 0 || b == FBuffer->get_line_count() - 1) UpdateSpacers();
    }
    FHistory.LineReplaced(Index);
    GutterChanged();
    return;
  }
  std::string d = ToDisplay(S);
  Gtk::TextIter at = FBuffer->size() == 0 ? FBuffer->begin() : FBuffer->erase(LineStart(Index), LineEnd(Index));
  if (!d.empty()) FBuffer->insert(at, d);
  if (FBuffer->size() == 0) {
    FEmptyLine = true;
    MarkLines(0, 0);
  }
  FHistory.LineReplaced(Index);
}

void TSynEditView::AppendLine(const std::string& S) {
  TKindGuard guard(*this, ckProgram);
  if (!ThroughBuffer()) {
    // A line added after the last one leaves every recorded position where it was.
    FHistory.Seal();
    FStore.Insert(FStore.Count(), S, lsChanged);
    UpdateSpacers();
    GutterChanged();
    QueueSync();
    return;
  }
  std::string d = ToDisplay(S);
  if (FBuffer->size() == 0) {
    // Steps recorded on an empty buffer cannot tell the new line from the text they restore.
    FHistory.Drop();
    // A new string rather than an insert at the front: GCC 12 warns wrongly about that insert.
    if (FEmptyLine) d = "\n" + d;
    if (d.empty()) {
      FEmptyLine = true;
      MarkLines(0, 0);
      return;
    }
    FBuffer->insert(FBuffer->end(), d);
    return;
  }
  FHistory.Seal();
  FBuffer->insert(FBuffer->end(), "\n" + d);
}

void TSynEditView::InsertLine(int Index, const std::string& S) {
  int n = LineCount();
  CheckIndex(Index, n + 1);
  if (Index == n) return AppendLine(S);
  TKindGuard guard(*this, ckProgram);
  FHistory.Drop();
  if (!ThroughBuffer()) {
    // The states come out as a buffer insert of the line and its break would leave them.
    bool keepsLine = S.empty() && FStore.Line(Index).empty();
    FStore.Insert(Index, S, FStore.State(Index));
    FStore.SetState(Index + 1, lsChanged);
    if (!keepsLine) FStore.SetState(Index, lsChanged);
    if (FParkedLine >= Index) ++FParkedLine;
    if (Index < FTop) {
      ++FTop;
    } else if (Index < WindowEnd()) {
      TKindGuard shown(*this, ckWindow);
      FBuffer->insert(LineStart(Index - FTop), ToDisplay(S) + "\n");
    }
    UpdateSpacers();
    GutterChanged();
    QueueSync();
    return;
  }
  FBuffer->insert(LineStart(Index), ToDisplay(S) + "\n");
}

void TSynEditView::DeleteLine(int Index) {
  int n = LineCount();
  CheckIndex(Index, n);
  TKindGuard guard(*this, ckProgram);
  FHistory.Drop();
  if (!Whole()) {
    // The states come out as a buffer erase of the line and a break next to it would leave them.
    int end = WindowEnd(), b = Index - FTop, lines = FBuffer->get_line_count();
    FStore.Erase(Index, 1);
    FStore.SetState(Index < n - 1 ? Index : Index - 1, lsChanged);
    if (FParkedLine > Index || FParkedLine >= FStore.Count()) --FParkedLine;
    if (Index < FTop) {
      --FTop;
    } else if (Index < end) {
      TKindGuard shown(*this, ckWindow);
      if (lines == 1)
        FBuffer->set_text(DisplayLines(FTop, std::min(FTop + 1, FStore.Count())));
      else if (b < lines - 1)
        FBuffer->erase(LineStart(b), LineStart(b + 1));
      else
        FBuffer->erase(LineEnd(b - 1), FBuffer->end());
      if (FTop >= FStore.Count()) MoveWindow(std::max(0, FStore.Count() - kWindowLines), FStore.Count());
    }
    UpdateSpacers();
    GutterChanged();
    QueueSync();
    return;
  }
  if (n == 1) {
    FBuffer->erase(FBuffer->begin(), FBuffer->end());
    FEmptyLine = false;
  } else if (Index < n - 1) {
    FBuffer->erase(LineStart(Index), LineStart(Index + 1));
  } else {
    FBuffer->erase(LineEnd(Index - 1), FBuffer->end());
  }
}

void TSynEditView::ClearLines() { SetStore(TSynEditStore()); }

void TSynEditView::SetStore(TSynEditStore Store) {
  bool emptyLine = Store.Count() == 1 && Store.Line(0).empty();
  if (Store.Count() == 0) Store.Reset(true);
  FStore = std::move(Store);
  FParkedLine = -1;
  {
    TKindGuard guard(*this, ckWindow);
    FTop = 0;
    FBuffer->set_text(DisplayLines(0, std::min(FStore.Count(), kWindowLines)));
  }
  FEmptyLine = emptyLine;
  FStep.clear();
  FHistory.Clear();
  FBuffer->place_cursor(FBuffer->begin());
  UpdateSpacers();
  GutterChanged();
  QueueSync();
}

// ---- the window ----

int TSynEditView::LineHeight() {
  if (FLineHeight == 0) {
    Glib::RefPtr<Pango::Layout> l = FView.create_pango_layout("0");
    int w = 0;
    l->get_pixel_size(w, FLineHeight);
    FLineHeight = std::max(1, FLineHeight);
  }
  return FLineHeight;
}

// The spacers sit on the first character of the window's first and last line, which decides
// the spacing of a whole line; an empty last line has none, so the window grows past it.
void TSynEditView::UpdateSpacers() {
  int above = FTop * LineHeight(), below = (FStore.Count() - WindowEnd()) * LineHeight();
  if (above == 0 && below == 0 && FTopPixels == 0 && FBottomPixels == 0) return;
  TKindGuard guard(*this, ckWindow);
  FBuffer->remove_tag(FTopSpace, FBuffer->begin(), FBuffer->end());
  FBuffer->remove_tag(FBottomSpace, FBuffer->begin(), FBuffer->end());
  if (above != FTopPixels) FTopSpace->property_pixels_above_lines() = above;
  if (below != FBottomPixels) FBottomSpace->property_pixels_below_lines() = below;
  FTopPixels = above;
  FBottomPixels = below;
  auto tagFirst = [this](const Glib::RefPtr<Gtk::TextTag>& Tag, const Gtk::TextIter& Start) {
    if (Start.is_end()) return;
    Gtk::TextIter next = Start;
    ++next;
    FBuffer->apply_tag(Tag, Start, next);
  };
  if (above > 0) tagFirst(FTopSpace, FBuffer->begin());
  if (below > 0) tagFirst(FBottomSpace, LineStart(FBuffer->get_line_count() - 1));
}

void TSynEditView::MoveWindow(int First, int End) {
  int top = FTop, end = WindowEnd();
  if (First == top && End == end) return;
  TKindGuard guard(*this, ckWindow);
  Gtk::TextIter cursor = FBuffer->get_iter_at_mark(FBuffer->get_insert());
  if (FParkedLine < 0 && !FBuffer->get_has_selection()) {
    int line = FTop + cursor.get_line();
    if (line < First || line >= End) {
      FParkedLine = line;
      FParkedColumn = cursor.get_line_offset();
    }
  }
  if (End <= top || First >= end) {
    FBuffer->set_text(DisplayLines(First, End));
  } else {
    if (End < end) FBuffer->erase(LineEnd(End - top - 1), FBuffer->end());
    if (First > top) FBuffer->erase(FBuffer->begin(), LineStart(First - top));
    if (First < top) FBuffer->insert(FBuffer->begin(), DisplayLines(First, top) + "\n");
    if (End > end) FBuffer->insert(FBuffer->end(), "\n" + DisplayLines(end, End));
  }
  FTop = First;
  UpdateSpacers();
  RestoreCursor();
  GutterChanged();
}

// A parked cursor goes back to its place once its line is in the window again.
void TSynEditView::RestoreCursor() {
  if (FParkedLine < FTop || FParkedLine >= WindowEnd()) return;
  TKindGuard guard(*this, ckWindow);
  Gtk::TextIter at = FBuffer->get_iter_at_line(FParkedLine - FTop);
  at.forward_chars(std::min(FParkedColumn, at.get_chars_in_line()));
  if (at.get_line() != FParkedLine - FTop) at = LineEnd(FParkedLine - FTop);
  FBuffer->place_cursor(at);
  FParkedLine = -1;
}

// Shows the lines First to Last with the window centred on them; the selection's ends stay in it.
void TSynEditView::ShowAround(int First, int Last, bool KeepSelection) {
  int n = FStore.Count();
  int middle = (First + Last) / 2;
  int from = std::max(0, std::min(middle - kWindowLines / 2, n - kWindowLines));
  int to = std::min(n, std::max(from + kWindowLines, Last + 1));
  from = std::min(from, First);
  if (KeepSelection && FBuffer->get_has_selection()) {
    for (const Glib::RefPtr<Gtk::TextMark>& m : {FBuffer->get_insert(), FBuffer->get_selection_bound()}) {
      int line = FTop + FBuffer->get_iter_at_mark(m).get_line();
      from = std::min(from, line);
      to = std::max(to, line + 1);
    }
  }
  // The bottom spacer needs a character on the last line.
  while (to < n && FStore.Line(to - 1).empty()) ++to;
  MoveWindow(from, to);
}

void TSynEditView::EnsureShown(int First, int Last) {
  if (First >= FTop && Last < WindowEnd()) return;
  ShowAround(First, Last, false);
}

void TSynEditView::QueueSync() {
  if (FSyncIdle.connected() || (Whole() && FStore.Count() <= kWindowLines)) return;
  // After the view has laid out the visible lines, before it draws them.
  FSyncIdle = Glib::signal_idle().connect([this] {
    Sync();
    return false;
  }, G_PRIORITY_HIGH_IDLE + 15);
}

// The document line shown at Y, in buffer coordinates, the room above and below the window included.
// A spacer counts only once the view has measured its line, which it does in the background.
int TSynEditView::DocumentLineAt(int Y) {
  Gtk::TextIter it;
  int top = 0;
  FView.get_line_at_y(it, Y, top);
  int b = it.get_line(), last = FBuffer->get_line_count() - 1;
  int y = 0, h = 0;
  FView.get_line_yrange(it, y, h);
  if (b == 0 && h >= FTopPixels && Y < y + FTopPixels) return std::max(0, Y - y) / LineHeight();
  if (b == last && h >= FTopPixels * (b == 0) + FBottomPixels) {
    int textEnd = y + h - FBottomPixels;
    if (Y >= textEnd) return std::min(FStore.Count() - 1, WindowEnd() + (Y - textEnd) / LineHeight());
  }
  return FTop + b;
}

void TSynEditView::Sync() {
  int n = FStore.Count();
  if (Whole() && n <= kWindowLines) return;
  Gdk::Rectangle visible;
  FView.get_visible_rect(visible);
  int first = DocumentLineAt(visible.get_y());
  int last = DocumentLineAt(visible.get_y() + std::max(0, visible.get_height() - 1));
  int top = FTop, end = WindowEnd();
  bool nearTop = top > 0 && first < top + kWindowMargin;
  bool nearEnd = end < n && last >= end - kWindowMargin;
  bool tooLong = end - top > kWindowLines + 2 * kWindowMargin && !FBuffer->get_has_selection();
  bool bare = end < n && FStore.Line(end - 1).empty();
  if (!nearTop && !nearEnd && !tooLong && !bare) return;
  bool jumped = first < top || first >= end;
  ShowAround(first, last, true);
  if (jumped) {
    // What is on screen came from the room kept for it: the line at the top stays at the top.
    // The view places a mark once it has measured the lines around it, unlike an iterator.
    Glib::RefPtr<Gtk::TextMark> mark = FBuffer->create_mark(FBuffer->get_iter_at_line(first - FTop));
    FView.scroll_to(mark, 0.0, 0.0, 0.0);
    FBuffer->delete_mark(mark);
  }
}

void TSynEditView::OnMoveCursor(Gtk::MovementStep Step, int Count, bool Extend) {
  if (Whole()) return;
  int n = FStore.Count();
  if (FParkedLine >= 0) {
    EnsureShown(FParkedLine, FParkedLine);
    RestoreCursor();
  }
  int cursor = FTop + FBuffer->get_iter_at_mark(FBuffer->get_insert()).get_line();
  int target = cursor;
  Gdk::Rectangle visible;
  FView.get_visible_rect(visible);
  int page = visible.get_height() / LineHeight() + 1;
  switch (Step) {
    case Gtk::MOVEMENT_BUFFER_ENDS: target = Count < 0 ? 0 : n - 1; break;
    case Gtk::MOVEMENT_PAGES: target = cursor + Count * page; break;
    default: target = cursor + Count; break;
  }
  target = std::max(0, std::min(n - 1, target));
  int lo = std::min(target, cursor), hi = std::max(target, cursor);
  // Going to an end needs only the end; a page or a line away, the cursor comes along.
  if (Step == Gtk::MOVEMENT_BUFFER_ENDS && !Extend) lo = hi = target;
  if (lo >= FTop + (FTop > 0 ? page : 0) && hi < WindowEnd() - (WindowEnd() < n ? page : 0)) return;
  ShowAround(lo, hi, Extend);
}

// ---- recording the user's changes ----

void TSynEditView::Remember(TSynEditHistory::Change C) {
  FModified = true;
  FEmptyLine = false;
  FStep.push_back(std::move(C));
  if (FActionDepth == 0) FlushStep();
}

void TSynEditView::FlushStep() {
  if (FStep.empty()) return;
  FHistory.Record(std::move(FStep));
  FStep.clear();
}

void TSynEditView::OnInsert(const Gtk::TextIter& Pos, const Glib::ustring& Text, int) {
  FPendingLine = Pos.get_line();
  FPendingOffset = Pos.get_offset();
  FPendingLines = FBuffer->get_line_count();
  // A line break added at the end of a line leaves that line as it was.
  FPendingKeepsLine = Pos.ends_line() && !Text.empty() && Text[0] == '\n';
  FPending = TSynEditHistory::Change{true, FTop + Pos.get_line(), Pos.get_line_offset(), Text.raw(),
                                     static_cast<int>(Text.length()), 0};
}

void TSynEditView::OnInserted(const Gtk::TextIter& Pos, const Glib::ustring& Text, int) {
  int added = std::max(0, FBuffer->get_line_count() - FPendingLines);
  if (FKind != ckWindow) {
    FStore.InsertEmpty(FTop + FPendingLine + 1, added);
    ReadRows(FPendingLine - 1, FPendingLine + added + 1);
    MarkLines(FPendingKeepsLine ? FPendingLine + 1 : FPendingLine, FPendingLine + added);
  }
  if (HasByteChars(Text)) MarkBytes(FPendingOffset, Text);
  if (FKind == ckUser) {
    FPending.Breaks = Pos.get_line() - FPendingLine;
    Remember(std::move(FPending));
  } else if (FKind == ckReplay) {
    FEmptyLine = false;
  }
  if (FKind != ckWindow) {
    UpdateSpacers();
    QueueSync();
  }
  GutterChanged();
}

void TSynEditView::OnErase(const Gtk::TextIter& Start, const Gtk::TextIter& End) {
  FPendingLine = Start.get_line();
  FPendingLines = FBuffer->get_line_count();
  if (FKind == ckWindow) return;
  FPending = TSynEditHistory::Change{false, FTop + Start.get_line(), Start.get_line_offset(),
                                     FBuffer->get_slice(Start, End, true).raw(),
                                     End.get_offset() - Start.get_offset(), End.get_line() - Start.get_line()};
}

void TSynEditView::OnErased(const Gtk::TextIter&, const Gtk::TextIter&) {
  if (FKind == ckWindow) return;
  int removed = std::max(0, FPendingLines - FBuffer->get_line_count());
  FStore.Erase(FTop + FPendingLine + 1, removed);
  ReadRows(FPendingLine - 1, FPendingLine + 1);
  MarkLines(FPendingLine, FPendingLine);
  if (FKind == ckUser)
    Remember(std::move(FPending));
  else if (FKind == ckReplay)
    FEmptyLine = false;
  UpdateSpacers();
  QueueSync();
  GutterChanged();
}

// ---- undo and redo ----

void TSynEditView::Replay(const TSynEditHistory::Step& S, bool Backward) {
  TKindGuard guard(*this, ckReplay);
  Gtk::TextIter cursor;
  auto apply = [&](const TSynEditHistory::Change& c, bool insert) {
    // A change outside the window is made where it is, with the window moved there first.
    EnsureShown(c.Line, c.Line + (insert ? 0 : c.Breaks));
    Gtk::TextIter at = FBuffer->get_iter_at_line_offset(c.Line - FTop, c.Column);
    if (insert) {
      cursor = FBuffer->insert(at, c.Text);
    } else {
      Gtk::TextIter end = at;
      end.forward_chars(c.Chars);
      cursor = FBuffer->erase(at, end);
    }
  };
  if (Backward)
    for (auto c = S.rbegin(); c != S.rend(); ++c) apply(*c, !c->Insert);
  else
    for (const auto& c : S) apply(c, c.Insert);
  FBuffer->place_cursor(cursor);
  FView.scroll_to(FBuffer->get_insert());
}

void TSynEditView::Undo() {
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
  if (FParkedLine >= 0 && edits && !(state & (GDK_CONTROL_MASK | GDK_MOD1_MASK))) {
    EnsureShown(FParkedLine, FParkedLine);
    RestoreCursor();
    FView.scroll_to(FBuffer->get_insert());
  }
  return false;
}

// ---- change bar, byte marks and gutter ----

void TSynEditView::MarkLines(int First, int Last) {
  for (int i = First; i <= Last && i < FBuffer->get_line_count(); ++i) FStore.SetState(FTop + i, lsChanged);
}

void TSynEditView::MarkSaved() {
  FStore.ChangeStates(lsChanged, lsSaved);
  GutterChanged();
}

// One mark a run, from the last to the first: each mark costs a walk of its line up to it, so marks
// made byte by byte, or front to back, take a time that grows with the square of their number.
void TSynEditView::MarkBytes(int Offset, const Glib::ustring& Text) {
  const std::string& r = Text.raw();
  std::vector<std::pair<int, int>> runs;
  int runStart = -1;
  for (size_t p = 0; p <= r.size(); ++p) {
    auto b = p < r.size() ? static_cast<unsigned char>(r[p]) : 0;
    if ((b & 0xC0) == 0x80) continue;  // inside a character
    bool standIn = b == 0xEF && static_cast<unsigned char>(r[p + 1]) >= 0x9C && static_cast<unsigned char>(r[p + 1]) <= 0x9F;
    if (standIn && runStart < 0) runStart = Offset;
    if (!standIn && runStart >= 0) {
      runs.emplace_back(runStart, Offset);
      runStart = -1;
    }
    ++Offset;
  }
  for (auto i = runs.rbegin(); i != runs.rend(); ++i)
    FBuffer->apply_tag(FByteTag, FBuffer->get_iter_at_offset(i->first), FBuffer->get_iter_at_offset(i->second));
}

int TSynEditView::DigitWidth() {
  if (FDigitWidth == 0) {
    Glib::RefPtr<Pango::Layout> l = FView.create_pango_layout("0");
    int h = 0;
    l->get_pixel_size(FDigitWidth, h);
  }
  return FDigitWidth;
}

void TSynEditView::GutterChanged() {
  int digits = 2;
  for (int n = std::max(1, FStore.Count()) / 100; n > 0; n /= 10) ++digits;
  int width = std::max(kNumbers, digits * DigitWidth() + 1);
  if (width != FNumberWidth) {
    FNumberWidth = width;
    FView.set_border_window_size(Gtk::TEXT_WINDOW_LEFT, kMarks + width + kChangeBar + kSeparator + kFolding);
  }
  if (Glib::RefPtr<Gdk::Window> w = FView.get_window(Gtk::TEXT_WINDOW_LEFT)) w->invalidate(false);
}

const Glib::RefPtr<Pango::Layout>& TSynEditView::NumberLayout(int Number) {
  if (auto it = FNumberLayouts.find(Number); it != FNumberLayouts.end()) return it->second;
  if (FNumberLayouts.size() >= kKeptNumbers) FNumberLayouts.clear();
  return FNumberLayouts.emplace(Number, FView.create_pango_layout(std::to_string(Number))).first->second;
}

bool TSynEditView::OnExpose(GdkEventExpose* Event) {
  Glib::RefPtr<Gdk::Window> win = FView.get_window(Gtk::TEXT_WINDOW_LEFT);
  if (!win || Event->window != win->gobj()) return false;
  int width = 0, height = 0;
  win->get_size(width, height);
  Cairo::RefPtr<Cairo::Context> cr = win->create_cairo_context();
  cr->rectangle(Event->area.x, Event->area.y, Event->area.width, Event->area.height);
  cr->clip();
  // Marks and numbers on button face, the change bar, a separator line, then the folding column.
  const int bar = kMarks + FNumberWidth, separator = bar + kChangeBar;
  SetSource(cr, clBtnFace);
  cr->rectangle(0, 0, separator, height);
  cr->fill();
  SetSource(cr, clGray);
  cr->rectangle(separator, 0, 1, height);
  cr->fill();
  SetSource(cr, clWindow);
  cr->rectangle(separator + 1, 0, width - separator - 1, height);
  cr->fill();

  Gdk::Rectangle visible;
  FView.get_visible_rect(visible);
  Gtk::TextIter first;
  int top = 0;
  FView.get_line_at_y(first, visible.get_y(), top);
  for (int line = first.get_line(), count = FBuffer->get_line_count(); line < count; ++line) {
    Gtk::TextIter it = FBuffer->get_iter_at_line(line);
    int y = 0, h = 0;
    FView.get_line_yrange(it, y, h);
    if (y > visible.get_y() + visible.get_height()) break;
    // The room for the lines outside the window is no part of the line's own height.
    if (line == 0 && h >= FTopPixels) {
      y += FTopPixels;
      h -= FTopPixels;
    }
    if (line == count - 1 && h >= FBottomPixels) h -= FBottomPixels;
    int wx = 0, wy = 0;
    FView.buffer_to_window_coords(Gtk::TEXT_WINDOW_LEFT, 0, y, wx, wy);
    const Glib::RefPtr<Pango::Layout>& layout = NumberLayout(FTop + line + 1);
    int lw = 0, lh = 0;
    layout->get_pixel_size(lw, lh);
    SetSource(cr, clBlack);
    cr->move_to(bar - 1 - lw, wy);
    layout->show_in_cairo_context(cr);
    unsigned char state = FTop + line < FStore.Count() ? FStore.State(FTop + line) : static_cast<unsigned char>(lsNone);
    if (state != lsNone) {
      SetSource(cr, state == lsChanged ? kChangedColor : kSavedColor);
      cr->rectangle(bar, wy, kChangeBar, h);
      cr->fill();
    }
  }
  return false;
}
