#include "TSynEditWindow.h"
#include <algorithm>
#include "TSynEditBytes.h"

class TSynEditWindow::TChangingGuard {
public:
  explicit TChangingGuard(TSynEditWindow& W) : FWindow(W) { ++W.FChanging; }
  ~TChangingGuard() { --FWindow.FChanging; }
  TChangingGuard(const TChangingGuard&) = delete;
  TChangingGuard& operator=(const TChangingGuard&) = delete;

private:
  TSynEditWindow& FWindow;
};

TSynEditWindow::TSynEditWindow(Gtk::ScrolledWindow& Scrolled, Gtk::TextView& View, const TSynEditStore& Store,
                               TSynEditGutter& Gutter)
    : FView(View), FBuffer(View.get_buffer()), FStore(Store), FGutter(Gutter) {
  FTopSpace = FBuffer->create_tag();
  FBottomSpace = FBuffer->create_tag();
  // A cursor the user places is where it is; one parked outside the window is forgotten.
  FBuffer->signal_mark_set().connect([this](const Gtk::TextIter&, const Glib::RefPtr<Gtk::TextMark>& M) {
    if (!Changing() && M == FBuffer->get_insert()) FParkedLine = -1;
  });
  g_signal_connect(FView.gobj(), "move-cursor",
                   G_CALLBACK(+[](GtkTextView*, GtkMovementStep Step, gint Count, gboolean Extend, gpointer Self) {
                     static_cast<TSynEditWindow*>(Self)->OnMoveCursor(static_cast<Gtk::MovementStep>(Step), Count, Extend);
                   }), this);
  // A window moved for the key may already hold the cursor where the key takes it, and then the view
  // itself does not scroll there.
  g_signal_connect_after(FView.gobj(), "move-cursor",
                         G_CALLBACK(+[](GtkTextView* View, GtkMovementStep, gint, gboolean, gpointer) {
                           gtk_text_view_scroll_mark_onscreen(View, gtk_text_buffer_get_insert(gtk_text_view_get_buffer(View)));
                         }), nullptr);
  // Selecting everything takes the whole document into the buffer, so that the selection is all of it.
  g_signal_connect(FView.gobj(), "select-all", G_CALLBACK(+[](GtkTextView*, gboolean Select, gpointer Self) {
    auto* w = static_cast<TSynEditWindow*>(Self);
    if (Select && !w->Whole()) w->MoveWindow(0, w->FStore.Count());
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
  Scrolled.get_vadjustment()->signal_value_changed().connect([this] { QueueSync(); });
  Scrolled.get_vadjustment()->signal_changed().connect([this] { QueueSync(); });
}

TSynEditWindow::~TSynEditWindow() { FSyncIdle.disconnect(); }

Gtk::TextIter TSynEditWindow::LineEnd(int Index) const {
  Gtk::TextIter e = FBuffer->get_iter_at_line(Index);
  if (!e.ends_line()) e.forward_to_line_end();
  return e;
}

std::string TSynEditWindow::DisplayLines(int First, int End) const {
  std::string text;
  for (int i = First; i < End; ++i) {
    if (i > First) text += '\n';
    text += TSynEditBytes::ToDisplay(FStore.Line(i));
  }
  return text;
}

void TSynEditWindow::Reset() {
  FParkedLine = -1;
  TChangingGuard guard(*this);
  FTop = 0;
  FBuffer->set_text(DisplayLines(0, std::min(FStore.Count(), kWindowLines)));
}

void TSynEditWindow::ShowPut(int Index) {
  if (Index < FTop || Index >= End()) return;
  TChangingGuard guard(*this);
  int b = Index - FTop;
  Gtk::TextIter at = FBuffer->erase(LineStart(b), LineEnd(b));
  FBuffer->insert(at, TSynEditBytes::ToDisplay(FStore.Line(Index)));
  // Only the window's first and last lines carry the room above and below.
  if (b == 0 || b == FBuffer->get_line_count() - 1) UpdateSpacers();
}

void TSynEditWindow::ShowInserted(int Index) {
  if (FParkedLine >= Index) ++FParkedLine;
  if (Index < FTop) {
    ++FTop;
  } else if (Index < End()) {
    TChangingGuard guard(*this);
    FBuffer->insert(LineStart(Index - FTop), TSynEditBytes::ToDisplay(FStore.Line(Index)) + "\n");
  }
  UpdateSpacers();
}

// A line appended right after the window joins it while the window is shorter than its usual length.
void TSynEditWindow::ShowAppended() {
  int last = FStore.Count() - 1;
  if (End() == last && FBuffer->get_line_count() < kWindowLines) {
    TChangingGuard guard(*this);
    // After the last line, also after an empty one that the empty buffer stands for.
    FBuffer->insert(FBuffer->end(), "\n" + TSynEditBytes::ToDisplay(FStore.Line(last)));
  }
  UpdateSpacers();
}

void TSynEditWindow::ShowDeleted(int Index) {
  int end = End(), b = Index - FTop, lines = FBuffer->get_line_count();
  if (FParkedLine > Index || FParkedLine >= FStore.Count()) --FParkedLine;
  if (Index < FTop) {
    --FTop;
  } else if (Index < end) {
    TChangingGuard guard(*this);
    if (lines == 1)
      FBuffer->set_text(DisplayLines(FTop, std::min(FTop + 1, FStore.Count())));
    else if (b < lines - 1)
      FBuffer->erase(LineStart(b), LineStart(b + 1));
    else
      FBuffer->erase(LineEnd(b - 1), FBuffer->end());
    if (FTop >= FStore.Count()) MoveWindow(std::max(0, FStore.Count() - kWindowLines), FStore.Count());
  }
  UpdateSpacers();
}

int TSynEditWindow::LineHeight() {
  if (FLineHeight == 0) {
    Glib::RefPtr<Pango::Layout> l = FView.create_pango_layout("0");
    int w = 0;
    l->get_pixel_size(w, FLineHeight);
    FLineHeight = std::max(1, FLineHeight);
  }
  return FLineHeight;
}

void TSynEditWindow::StyleChanged() {
  FLineHeight = 0;
  UpdateSpacers();
}

// The spacers sit on the first character of the window's first and last line, which decides
// the spacing of a whole line; an empty last line has none, so the window grows past it.
void TSynEditWindow::UpdateSpacers() {
  int above = FTop * LineHeight(), below = (FStore.Count() - End()) * LineHeight();
  if (above == 0 && below == 0 && FTopPixels == 0 && FBottomPixels == 0) return;
  TChangingGuard guard(*this);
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

void TSynEditWindow::MoveWindow(int First, int End) {
  int top = FTop, end = this->End();
  if (First == top && End == end) return;
  TChangingGuard guard(*this);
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
  FGutter.Changed(FStore.Count());
}

// A parked cursor goes back to its place once its line is in the window again.
void TSynEditWindow::RestoreCursor() {
  if (FParkedLine < FTop || FParkedLine >= End()) return;
  TChangingGuard guard(*this);
  Gtk::TextIter at = FBuffer->get_iter_at_line(FParkedLine - FTop);
  at.forward_chars(std::min(FParkedColumn, at.get_chars_in_line()));
  if (at.get_line() != FParkedLine - FTop) at = LineEnd(FParkedLine - FTop);
  FBuffer->place_cursor(at);
  FParkedLine = -1;
}

void TSynEditWindow::BringBackCursor() {
  if (FParkedLine < 0) return;
  EnsureShown(FParkedLine, FParkedLine);
  RestoreCursor();
  FView.scroll_to(FBuffer->get_insert());
}

// Shows the lines First to Last with the window centred on them; the selection's ends stay in it.
void TSynEditWindow::ShowAround(int First, int Last, bool KeepSelection) {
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

void TSynEditWindow::EnsureShown(int First, int Last) {
  if (First >= FTop && Last < End()) return;
  ShowAround(First, Last, false);
}

void TSynEditWindow::QueueSync() {
  if (FSyncIdle.connected() || (Whole() && FStore.Count() <= kWindowLines)) return;
  // After the view has laid out the visible lines, before it draws them.
  FSyncIdle = Glib::signal_idle().connect([this] {
    Sync();
    return false;
  }, G_PRIORITY_HIGH_IDLE + 15);
}

// The document line shown at Y, in buffer coordinates, the room above and below the window included.
// A spacer counts only once the view has measured its line, which it does in the background.
int TSynEditWindow::DocumentLineAt(int Y) {
  Gtk::TextIter it;
  int top = 0;
  FView.get_line_at_y(it, Y, top);
  int b = it.get_line(), last = FBuffer->get_line_count() - 1;
  int y = 0, h = 0;
  FView.get_line_yrange(it, y, h);
  if (b == 0 && h >= FTopPixels && Y < y + FTopPixels) return std::max(0, Y - y) / LineHeight();
  if (b == last && h >= FTopPixels * (b == 0) + FBottomPixels) {
    int textEnd = y + h - FBottomPixels;
    if (Y >= textEnd) return std::min(FStore.Count() - 1, End() + (Y - textEnd) / LineHeight());
  }
  return FTop + b;
}

void TSynEditWindow::Sync() {
  int n = FStore.Count();
  if (Whole() && n <= kWindowLines) return;
  Gdk::Rectangle visible;
  FView.get_visible_rect(visible);
  int first = DocumentLineAt(visible.get_y());
  int last = DocumentLineAt(visible.get_y() + std::max(0, visible.get_height() - 1));
  int top = FTop, end = End();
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

void TSynEditWindow::OnMoveCursor(Gtk::MovementStep Step, int Count, bool Extend) {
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
  if (lo >= FTop + (FTop > 0 ? page : 0) && hi < End() - (End() < n ? page : 0)) return;
  ShowAround(lo, hi, Extend);
}
