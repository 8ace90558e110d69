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

TSynEditView::TSynEditView() : FBuffer(FView.get_buffer()), FLineStates(1, lsNone), FRows(1) {
  set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
  set_shadow_type(Gtk::SHADOW_IN);
  add(FView);
  FView.set_wrap_mode(Gtk::WRAP_NONE);
  FView.set_left_margin(2);
  FView.show();
  FByteTag = FBuffer->create_tag();
  FByteTag->property_background() = "#ffc8c8";
  FByteTag->property_foreground() = "#b00000";

  FBuffer->signal_insert().connect(sigc::mem_fun(*this, &TSynEditView::OnInsert), false);
  FBuffer->signal_insert().connect(sigc::mem_fun(*this, &TSynEditView::OnInserted), true);
  FBuffer->signal_erase().connect(sigc::mem_fun(*this, &TSynEditView::OnErase), false);
  FBuffer->signal_erase().connect(sigc::mem_fun(*this, &TSynEditView::OnErased), true);
  FBuffer->signal_begin_user_action().connect([this] { ++FActionDepth; });
  FBuffer->signal_end_user_action().connect([this] {
    if (FActionDepth > 0 && --FActionDepth == 0) FlushStep();
  });
  FView.signal_key_press_event().connect(sigc::mem_fun(*this, &TSynEditView::OnKeyPress), false);
  FView.signal_expose_event().connect(sigc::mem_fun(*this, &TSynEditView::OnExpose), false);
  FView.signal_style_changed().connect([this](const Glib::RefPtr<Gtk::Style>&) {
    FDigitWidth = 0;
    GutterChanged();
  });
  GutterChanged();
}

// ---- lines ----

int TSynEditView::LineCount() const {
  if (FRows.size() == 1 && FRows[0].empty() && FBuffer->size() == 0) return FEmptyLine ? 1 : 0;
  return static_cast<int>(FRows.size());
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
  return FRows[static_cast<size_t>(Index)];
}

std::vector<std::string> TSynEditView::Lines() const {
  return std::vector<std::string>(FRows.begin(), FRows.begin() + LineCount());
}

std::string TSynEditView::Text() const {
  size_t size = 0;
  int n = LineCount();
  for (int i = 0; i < n; ++i) size += FRows[static_cast<size_t>(i)].size() + 1;
  std::string out;
  out.reserve(size);
  for (int i = 0; i < n; ++i) {
    out += FRows[static_cast<size_t>(i)];
    out += '\n';
  }
  return out;
}

std::string TSynEditView::ReadRow(int Index) const {
  return ToBytes(FBuffer->get_slice(LineStart(Index), LineEnd(Index), true).raw());
}

// Lines whose text a buffer change may have touched; a line break can join or split its neighbours.
void TSynEditView::ReadRows(int First, int Last) {
  First = std::max(0, First);
  Last = std::min(Last, static_cast<int>(FRows.size()) - 1);
  for (int i = First; i <= Last; ++i) FRows[static_cast<size_t>(i)] = ReadRow(i);
}

void TSynEditView::PutLine(int Index, const std::string& S) {
  CheckIndex(Index, LineCount());
  if (FRows[static_cast<size_t>(Index)] == S) return;
  TKindGuard guard(*this, ckProgram);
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
  // A line added after the last one leaves every recorded position where it was.
  FHistory.Seal();
  FBuffer->insert(FBuffer->end(), "\n" + d);
}

void TSynEditView::InsertLine(int Index, const std::string& S) {
  int n = LineCount();
  CheckIndex(Index, n + 1);
  if (Index == n) return AppendLine(S);
  TKindGuard guard(*this, ckProgram);
  FHistory.Drop();
  FBuffer->insert(LineStart(Index), ToDisplay(S) + "\n");
}

void TSynEditView::DeleteLine(int Index) {
  int n = LineCount();
  CheckIndex(Index, n);
  TKindGuard guard(*this, ckProgram);
  FHistory.Drop();
  if (n == 1) {
    FBuffer->erase(FBuffer->begin(), FBuffer->end());
    FEmptyLine = false;
  } else if (Index < n - 1) {
    FBuffer->erase(LineStart(Index), LineStart(Index + 1));
  } else {
    FBuffer->erase(LineEnd(Index - 1), FBuffer->end());
  }
}

void TSynEditView::PutChangedLines(const std::vector<std::string>& Lines) {
  int n = static_cast<int>(Lines.size());
  while (LineCount() > n) DeleteLine(LineCount() - 1);
  for (int i = 0, c = LineCount(); i < c; ++i)
    if (FRows[static_cast<size_t>(i)] != Lines[static_cast<size_t>(i)]) PutLine(i, Lines[static_cast<size_t>(i)]);
  for (int i = LineCount(); i < n; ++i) AppendLine(Lines[static_cast<size_t>(i)]);
}

void TSynEditView::ClearLines() { SetLines({}); }

void TSynEditView::SetLines(const std::vector<std::string>& Lines) {
  std::string text;
  for (size_t i = 0; i < Lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += ToDisplay(Lines[i]);
  }
  {
    TKindGuard guard(*this, ckLoad);
    FBuffer->set_text(text);
  }
  FEmptyLine = Lines.size() == 1 && Lines[0].empty();
  if (Lines.empty())
    FRows.assign(1, std::string());
  else
    FRows = Lines;
  FStep.clear();
  FHistory.Clear();
  FLineStates.assign(static_cast<size_t>(FBuffer->get_line_count()), lsNone);
  FBuffer->place_cursor(FBuffer->begin());
  GutterChanged();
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
  FPending = TSynEditHistory::Change{true, Pos.get_line(), Pos.get_line_offset(), Text.raw(),
                                     static_cast<int>(Text.length()), 0};
}

void TSynEditView::OnInserted(const Gtk::TextIter& Pos, const Glib::ustring& Text, int) {
  int added = FBuffer->get_line_count() - FPendingLines;
  FLineStates.insert(FLineStates.begin() + FPendingLine + 1, static_cast<size_t>(std::max(0, added)), lsNone);
  if (FKind != ckLoad) {
    FRows.insert(FRows.begin() + FPendingLine + 1, static_cast<size_t>(std::max(0, added)), std::string());
    ReadRows(FPendingLine - 1, FPendingLine + std::max(0, added) + 1);
  }
  if (FKind != ckLoad) MarkLines(FPendingKeepsLine ? FPendingLine + 1 : FPendingLine, FPendingLine + added);
  if (HasByteChars(Text)) MarkBytes(FBuffer->get_iter_at_offset(FPendingOffset), Pos);
  if (FKind == ckUser) {
    FPending.Breaks = Pos.get_line() - FPending.Line;
    Remember(std::move(FPending));
  } else if (FKind == ckReplay) {
    FEmptyLine = false;
  }
  GutterChanged();
}

void TSynEditView::OnErase(const Gtk::TextIter& Start, const Gtk::TextIter& End) {
  FPendingLine = Start.get_line();
  FPendingLines = FBuffer->get_line_count();
  FPending = TSynEditHistory::Change{false, Start.get_line(), Start.get_line_offset(),
                                     FBuffer->get_slice(Start, End, true).raw(),
                                     End.get_offset() - Start.get_offset(), End.get_line() - Start.get_line()};
}

void TSynEditView::OnErased(const Gtk::TextIter&, const Gtk::TextIter&) {
  int removed = FPendingLines - FBuffer->get_line_count();
  auto from = FLineStates.begin() + FPendingLine + 1;
  FLineStates.erase(from, from + std::max(0, removed));
  if (FKind != ckLoad) {
    auto row = FRows.begin() + FPendingLine + 1;
    FRows.erase(row, row + std::max(0, removed));
    ReadRows(FPendingLine - 1, FPendingLine + 1);
    MarkLines(FPendingLine, FPendingLine);
  }
  if (FKind == ckUser)
    Remember(std::move(FPending));
  else if (FKind == ckReplay)
    FEmptyLine = false;
  GutterChanged();
}

// ---- undo and redo ----

void TSynEditView::Replay(const TSynEditHistory::Step& S, bool Backward) {
  TKindGuard guard(*this, ckReplay);
  Gtk::TextIter cursor;
  auto apply = [&](const TSynEditHistory::Change& c, bool insert) {
    Gtk::TextIter at = FBuffer->get_iter_at_line_offset(c.Line, c.Column);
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
  return false;
}

// ---- change bar, byte marks and gutter ----

void TSynEditView::MarkLines(int First, int Last) {
  for (int i = First; i <= Last && i < static_cast<int>(FLineStates.size()); ++i)
    FLineStates[static_cast<size_t>(i)] = lsChanged;
}

void TSynEditView::MarkSaved() {
  for (auto& s : FLineStates)
    if (s == lsChanged) s = lsSaved;
  GutterChanged();
}

void TSynEditView::MarkBytes(const Gtk::TextIter& Start, const Gtk::TextIter& End) {
  for (Gtk::TextIter i = Start; i < End; ++i) {
    if (!IsByteChar(i.get_char())) continue;
    Gtk::TextIter next = i;
    ++next;
    FBuffer->apply_tag(FByteTag, i, next);
  }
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
  for (int n = std::max(1, FBuffer->get_line_count()) / 100; n > 0; n /= 10) ++digits;
  int width = std::max(kNumbers, digits * DigitWidth() + 1);
  if (width != FNumberWidth) {
    FNumberWidth = width;
    FView.set_border_window_size(Gtk::TEXT_WINDOW_LEFT, kMarks + width + kChangeBar + kSeparator + kFolding);
  }
  if (Glib::RefPtr<Gdk::Window> w = FView.get_window(Gtk::TEXT_WINDOW_LEFT)) w->invalidate(false);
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
  Glib::RefPtr<Pango::Layout> layout = FView.create_pango_layout("");
  for (int line = first.get_line(), count = FBuffer->get_line_count(); line < count; ++line) {
    Gtk::TextIter it = FBuffer->get_iter_at_line(line);
    int y = 0, h = 0;
    FView.get_line_yrange(it, y, h);
    if (y > visible.get_y() + visible.get_height()) break;
    int wx = 0, wy = 0;
    FView.buffer_to_window_coords(Gtk::TEXT_WINDOW_LEFT, 0, y, wx, wy);
    layout->set_text(std::to_string(line + 1));
    int lw = 0, lh = 0;
    layout->get_pixel_size(lw, lh);
    SetSource(cr, clBlack);
    cr->move_to(bar - 1 - lw, wy);
    layout->show_in_cairo_context(cr);
    unsigned char state = line < static_cast<int>(FLineStates.size()) ? FLineStates[static_cast<size_t>(line)] : static_cast<unsigned char>(lsNone);
    if (state != lsNone) {
      SetSource(cr, state == lsChanged ? kChangedColor : kSavedColor);
      cr->rectangle(bar, wy, kChangeBar, h);
      cr->fill();
    }
  }
  return false;
}
