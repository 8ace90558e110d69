// The editor on a document longer than the part its text buffer holds: what is shown, edited,
// selected, undone and saved must be the document's own lines wherever the view is scrolled.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>
#include <gtkmm.h>
#include <fstream>
#include <sstream>
#include "editorwindow.h"

namespace {
constexpr int kLines = 20000;

std::string Numbered(int Index) { return "line " + std::to_string(Index + 1); }

std::vector<std::string> NumberedLines(int Count) {
  std::vector<std::string> v;
  for (int i = 0; i < Count; ++i) v.push_back(Numbered(i));
  return v;
}

class SynEditWindowTest : public EditorWindowTest {
protected:
  std::string Load(const std::string& Data) {
    std::string path = EditorWindowTest::Load(Data);
    Settle();
    return path;
  }
  void LoadNumbered() {
    std::string text;
    for (const std::string& l : NumberedLines(kLines)) text += l + "\n";
    Load(text);
    ASSERT_LT(Buffer()->get_line_count(), kLines / 2) << "the document is held whole";
  }
  // Until the view has laid out and measured what it shows.
  void Settle() { ASSERT_TRUE(WaitUntilHandled(0)); }  // GTK lays out and measures from idle handlers
  // Scrolls so that Fraction of the scroll range lies above the visible part.
  void ScrollTo(double Fraction) {
    Gtk::Adjustment* a = Scrolled().get_vadjustment();
    a->set_value(a->get_lower() + Fraction * (a->get_upper() - a->get_page_size() - a->get_lower()));
    Settle();
  }
  std::string BufferLine(int Line) {
    Gtk::TextIter s = Buffer()->get_iter_at_line(Line), e = s;
    if (!e.ends_line()) e.forward_to_line_end();
    return Buffer()->get_slice(s, e, true).raw();
  }
  // The buffer line at a height of the visible part (0 top, 1 bottom).
  int VisibleLine(double Fraction) {
    Gdk::Rectangle r;
    View().get_visible_rect(r);
    Gtk::TextIter it;
    int top = 0;
    View().get_line_at_y(it, r.get_y() + static_cast<int>(Fraction * (r.get_height() - 1)), top);
    return it.get_line();
  }
  // The document line of the numbered text that the buffer's first line holds.
  int WindowTop() {
    std::string first = BufferLine(0);
    EXPECT_EQ(first.rfind("line ", 0), 0u) << first;
    return std::stoi(first.substr(5)) - 1;
  }
  // Every buffer line is the document line it stands for.
  void ExpectBufferIsDocument() {
    int top = WindowTop();
    for (int b = 0; b < Buffer()->get_line_count(); ++b)
      ASSERT_EQ(BufferLine(b), Ed.Lines()[top + b]) << "buffer line " << b << " of a window from " << top;
  }
  void PlaceCursor(int BufferLine, int Column) {
    Buffer()->place_cursor(Buffer()->get_iter_at_line_offset(BufferLine, Column));
  }

  void Key(guint Keyval, guint State = 0) {
    EditorWindowTest::Key(Keyval, State);
    Settle();
  }
  void Type(const std::string& Ascii) {
    for (char c : Ascii) Key(gdk_unicode_to_keyval(static_cast<guint32>(c)));
  }
};

TEST_F(SynEditWindowTest, ScrollingAnywhereShowsTheDocumentLinesOfThatPlace) {
  LoadNumbered();
  ExpectBufferIsDocument();
  EXPECT_EQ(WindowTop(), 0);
  // The scroll range covers the whole document, so the middle of the range shows its middle.
  for (double at : {0.5, 0.25, 1.0, 0.0, 0.75}) {
    SCOPED_TRACE(at);
    ScrollTo(at);
    ExpectBufferIsDocument();
    int shown = WindowTop() + VisibleLine(0);
    EXPECT_NEAR(shown, at * (kLines - 20), 60);
  }
  ScrollTo(1.0);
  EXPECT_EQ(BufferLine(VisibleLine(1.0)), Numbered(kLines - 1));
  // Small steps down from the middle move the window along without losing a line.
  ScrollTo(0.5);
  int before = WindowTop() + VisibleLine(0);
  Gtk::Adjustment* a = Scrolled().get_vadjustment();
  for (int i = 0; i < 150; ++i) {
    a->set_value(a->get_value() + a->get_page_size() * 0.9);
    Settle();
  }
  ExpectBufferIsDocument();
  int after = WindowTop() + VisibleLine(0);
  int page = static_cast<int>(a->get_page_size() * 0.9);
  int lineHeight = 0;
  {
    int y = 0;
    View().get_line_yrange(Buffer()->get_iter_at_line(VisibleLine(0)), y, lineHeight);
  }
  EXPECT_NEAR(after - before, 150 * page / lineHeight, 160);
}

TEST_F(SynEditWindowTest, EditsAndUndoAtAFarLineChangeExactlyThatLine) {
  LoadNumbered();
  std::vector<std::string> expected = NumberedLines(kLines);
  ScrollTo(0.6);
  int b = VisibleLine(0.5), line = WindowTop() + b;
  ASSERT_GT(line, 5000);
  PlaceCursor(b, 4);
  Type("XY");
  Key(GDK_BackSpace);
  Key(GDK_Return);
  expected[static_cast<size_t>(line)] = "lineX";
  expected.insert(expected.begin() + line + 1, " " + std::to_string(line + 1));
  EXPECT_EQ(Ed.Lines().ToVector(), expected);
  EXPECT_TRUE(Ed.Modified());
  ExpectBufferIsDocument();

  // Undone from far away: the window goes there, and the document is the loaded one again.
  ScrollTo(0.0);
  ASSERT_EQ(WindowTop(), 0);
  while (Ed.CanUndo()) Key(GDK_z, GDK_CONTROL_MASK);
  EXPECT_EQ(Ed.Lines().ToVector(), NumberedLines(kLines));
  EXPECT_FALSE(Ed.Modified());
  ExpectBufferIsDocument();
  ScrollTo(0.0);
  while (Ed.CanRedo()) Key(GDK_y, GDK_CONTROL_MASK);
  EXPECT_EQ(Ed.Lines().ToVector(), expected);

  // Typing after the view was scrolled away from the cursor goes where the cursor was.
  ScrollTo(0.05);
  ASSERT_LT(WindowTop() + Buffer()->get_line_count(), line);
  Type("!");
  expected[static_cast<size_t>(line + 1)] = "! " + std::to_string(line + 1);
  EXPECT_EQ(Ed.Lines().ToVector(), expected);
  ExpectBufferIsDocument();
}

TEST_F(SynEditWindowTest, CursorKeysReachEveryLine) {
  LoadNumbered();
  Key(GDK_End, GDK_CONTROL_MASK);
  Type("Z");
  EXPECT_EQ(Ed.Lines()[kLines - 1], Numbered(kLines - 1) + "Z");
  Key(GDK_Home, GDK_CONTROL_MASK);
  Type("A");
  EXPECT_EQ(Ed.Lines()[0], "A" + Numbered(0));
  // Page by page from the top down past the window's first end.
  for (int i = 0; i < 200; ++i) Key(GDK_Page_Down);
  Type("P");
  int line = -1;
  for (int i = 0; i < kLines && line < 0; ++i)
    if (Ed.Lines()[i].rfind("P", 0) == 0) line = i;
  EXPECT_GT(line, 3000);
  ExpectBufferIsDocument();
  for (int i = 0; i < 5; ++i) Key(GDK_Down);
  for (int i = 0; i < 3; ++i) Key(GDK_Up);
  Type("Q");
  // Up and down keep the column the cursor was in.
  EXPECT_EQ(Ed.Lines()[line + 2], Numbered(line + 2).insert(1, "Q"));
}

TEST_F(SynEditWindowTest, SelectionsOutliveWindowMovesAndSelectAllCopiesEverything) {
  LoadNumbered();
  PlaceCursor(10, 2);
  // A selection extended line by line, then page by page, far past the window's end.
  for (int i = 0; i < 5; ++i) Key(GDK_Down, GDK_SHIFT_MASK);
  for (int i = 0; i < 250; ++i) Key(GDK_Page_Down, GDK_SHIFT_MASK);
  Gtk::TextIter s, e;
  ASSERT_TRUE(Buffer()->get_selection_bounds(s, e));
  int top = WindowTop(), last = top + e.get_line();
  ASSERT_GT(last, 3500);
  std::string want = Numbered(10).substr(2);
  for (int i = 11; i < last; ++i) want += "\n" + Numbered(i);
  want += "\n" + Numbered(last).substr(0, static_cast<size_t>(e.get_line_offset()));
  EXPECT_EQ(top + s.get_line(), 10);
  EXPECT_EQ(Buffer()->get_slice(s, e, true).raw(), want);
  // Typing replaces exactly the selected lines.
  Type("R");
  std::vector<std::string> expected = NumberedLines(kLines);
  expected[10] = Numbered(10).substr(0, 2) + "R" + Numbered(last).substr(want.size() - want.rfind('\n') - 1);
  expected.erase(expected.begin() + 11, expected.begin() + last + 1);
  EXPECT_EQ(Ed.Lines().ToVector(), expected);
  Key(GDK_z, GDK_CONTROL_MASK);
  EXPECT_EQ(Ed.Lines().ToVector(), NumberedLines(kLines));

  ScrollTo(0.7);
  Key(GDK_a, GDK_CONTROL_MASK);
  Key(GDK_c, GDK_CONTROL_MASK);
  std::string all;
  for (const std::string& l : NumberedLines(kLines)) all += (all.empty() ? "" : "\n") + l;
  EXPECT_EQ(Gtk::Clipboard::get()->wait_for_text().raw(), all);

  // The same through the context menu's own "Select All".
  PlaceCursor(0, 0);
  ScrollTo(0.4);
  ASSERT_LT(Buffer()->get_line_count(), kLines / 2);
  Key(GDK_F10, GDK_SHIFT_MASK);
  Gtk::MenuItem* selectAll = nullptr;
  for (Gtk::Window* w : Gtk::Window::list_toplevels())
    if (auto* menu = w->get_child() ? dynamic_cast<Gtk::Menu*>(w->get_child()) : nullptr)
      for (Gtk::Widget* c : menu->get_children())
        if (auto* item = dynamic_cast<Gtk::MenuItem*>(c))
          if (auto* label = dynamic_cast<Gtk::Label*>(item->get_child()))
            if (label->get_label() == g_dgettext("gtk20", "Select _All")) selectAll = item;
  ASSERT_NE(selectAll, nullptr) << "no context menu with Select All";
  selectAll->activate();
  Key(GDK_Escape);
  ASSERT_TRUE(Buffer()->get_selection_bounds(s, e));
  EXPECT_EQ(Buffer()->get_slice(s, e, true).raw(), all);
}

// The room above and below the window hangs on its first and last lines: replacing them keeps it.
TEST_F(SynEditWindowTest, ReplacingTheWindowsEdgeLinesKeepsTheRoomAroundIt) {
  LoadNumbered();
  ScrollTo(0.5);
  Gtk::Adjustment* a = Scrolled().get_vadjustment();
  const double upper = a->get_upper(), value = a->get_value();
  const int top = WindowTop(), last = top + Buffer()->get_line_count() - 1;
  ASSERT_GT(top, 0);
  ASSERT_LT(last, kLines - 1);
  for (int line : {top, top + 7, last}) Ed.Lines().Put(line, Numbered(line) + " changed");
  Settle();
  EXPECT_EQ(WindowTop(), top);
  for (int line : {top, top + 7, last}) EXPECT_EQ(Ed.Lines()[line], Numbered(line) + " changed");
  ExpectBufferIsDocument();
  EXPECT_EQ(a->get_upper(), upper);
  EXPECT_EQ(a->get_value(), value);
}

TEST_F(SynEditWindowTest, ProgramChangesOutsideTheWindowShowWhenScrolledTo) {
  LoadNumbered();
  const int lines = Buffer()->get_line_count();
  Ed.Lines().Put(15000, "k=changed");
  Ed.Lines().Insert(12000, "k=inserted");
  Ed.Lines().Delete(9000);
  Ed.Lines().Add("k=last");
  EXPECT_EQ(Buffer()->get_line_count(), lines) << "the buffer outside its window is left alone";
  EXPECT_FALSE(Ed.Modified());
  std::vector<std::string> expected = NumberedLines(kLines);
  expected[15000] = "k=changed";
  expected.insert(expected.begin() + 12000, "k=inserted");
  expected.erase(expected.begin() + 9000);
  expected.push_back("k=last");
  ASSERT_EQ(Ed.Lines().ToVector(), expected);

  ScrollTo(15000.0 / (kLines + 1));
  Gtk::TextIter found = Buffer()->begin();
  ASSERT_TRUE(found.forward_search("k=changed", Gtk::TEXT_SEARCH_TEXT_ONLY, found, found));
  int b = found.get_line();
  EXPECT_EQ(BufferLine(b - 1), Numbered(14999));
  EXPECT_EQ(BufferLine(b + 1), Numbered(15001));
  ScrollTo(1.0);
  EXPECT_EQ(BufferLine(Buffer()->get_line_count() - 1), "k=last");

  // The program's changes before the window, with the view at the end, keep it in step.
  Ed.Lines().Insert(5, "k=early");
  Ed.Lines().Delete(2);
  Ed.Lines().Put(Ed.Lines().Count() - 2, "k=near the end");
  expected.insert(expected.begin() + 5, "k=early");
  expected.erase(expected.begin() + 2);
  expected[expected.size() - 2] = "k=near the end";
  EXPECT_EQ(Ed.Lines().ToVector(), expected);
  EXPECT_EQ(BufferLine(Buffer()->get_line_count() - 2), "k=near the end");
  EXPECT_EQ(BufferLine(Buffer()->get_line_count() - 3), Numbered(kLines - 2));
}

TEST_F(SynEditWindowTest, LongFilesSaveBackByteForByteAfterScrollingThroughThem) {
  std::string file, saved;
  for (int i = 0; i < kLines; ++i) {
    std::string l = Numbered(i);
    if (i % 997 == 3) l += " Gr\xF6\xDF" "e";
    if (i % 1499 == 7) l += std::string(" nul\0byte", 9);
    if (i % 1201 == 5) l += " \xC3\xBC \xED\xA0\x80 \xEF\x9D\x81";
    const char* breaks[] = {"\n", "\r\n", "\r"};
    file += l + breaks[i % 3];
    saved += l + "\n";
  }
  std::string path = Load(file);
  EXPECT_EQ(Ed.Lines().Count(), kLines);
  for (double at : {0.5, 1.0, 0.2}) ScrollTo(at);
  // A byte that is no UTF-8, in a line that came into the window late, is shown marked.
  ScrollTo(1.0);
  int top = 0;
  for (int b = 0; b < Buffer()->get_line_count() && top == 0; ++b)
    if (BufferLine(b).find("\xEF\x9F\xB6") != std::string::npos) top = b;  // U+F7F6 for 0xF6
  ASSERT_GT(top, 0);
  Gtk::TextIter marked = Buffer()->get_iter_at_line(top);
  ASSERT_TRUE(marked.forward_find_char([](gunichar C) { return C == 0xF7F6; }));
  bool tagged = false;
  for (const Glib::RefPtr<Gtk::TextTag>& t : marked.get_tags()) tagged |= t->property_background_set().get_value();
  EXPECT_TRUE(tagged);

  Save(path);
  EXPECT_EQ(ReadFile(path), saved);
  EXPECT_EQ(Text(), saved);
  Ed.LoadFromFile(path);
  Save(Path("again.txt"));
  EXPECT_EQ(ReadFile(Path("again.txt")), saved);
}
}  // namespace

// A fallback font draws some lines taller than the room kept for lines outside the window assumes;
// the text on screen must still follow the scroll bar exactly while the window moves.
TEST_F(SynEditWindowTest, TallerLinesScrollSmoothlyWhileTheWindowMoves) {
  std::string text;
  for (int i = 0; i < kLines; ++i) text += Numbered(i) + (i % 2 ? " \xF0\x9F\x98\x80" : "") + "\n";
  Load(text);
  int height[2] = {0, 0};
  for (int b = 0; b < 2; ++b) {
    int y = 0;
    View().get_line_yrange(Buffer()->get_iter_at_line(b), y, height[b]);
  }
  // The first line on screen (a document line) and how far it is scrolled past.
  auto onScreen = [&] {
    Gdk::Rectangle r;
    View().get_visible_rect(r);
    Gtk::TextIter it;
    int top = 0;
    View().get_line_at_y(it, r.get_y(), top);
    return std::make_pair(WindowTop() + it.get_line(), r.get_y() - top);
  };
  ScrollTo(0.5);
  Gtk::Adjustment* a = Scrolled().get_vadjustment();
  int moves = 0;
  for (int step : {400, -400}) {
    for (int i = 0; i < 60; ++i) {
      auto [line0, past0] = onScreen();
      int top = WindowTop();
      a->set_value(a->get_value() + step);
      Settle();
      auto [line1, past1] = onScreen();
      int moved = past1 - past0;
      for (int l = line0; l < line1; ++l) moved += height[l % 2];
      for (int l = line1; l < line0; ++l) moved -= height[l % 2];
      ASSERT_EQ(moved, step) << "step " << i << ", the window from line " << top << " to " << WindowTop();
      moves += WindowTop() != top;
    }
  }
  EXPECT_GE(moves, 2) << "the steps never moved the window";
  ExpectBufferIsDocument();
}

namespace {
// A mouse button pressed and released at a point of the text as the X server would deliver it.
void ClickText(Gtk::TextView& View, int WindowX, int WindowY) {
  for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
    GdkEvent* e = gdk_event_new(type);
    e->button.window = GDK_WINDOW(g_object_ref(View.get_window(Gtk::TEXT_WINDOW_TEXT)->gobj()));
    e->button.send_event = TRUE;
    e->button.time = GDK_CURRENT_TIME;
    e->button.x = WindowX;
    e->button.y = WindowY;
    e->button.button = 1;
    e->button.device = gdk_device_get_core_pointer();
    gtk_main_do_event(e);
    gdk_event_free(e);
  }
}
}  // namespace

// Wherever a key or a click moves the cursor, the view shows it, on every length of text: also where
// the buffer's window of lines moves with the key.
TEST_F(SynEditWindowTest, EveryCursorMoveBringsTheCursorIntoView) {
  for (int count : {6000, 20000}) {
    SCOPED_TRACE(std::to_string(count) + " lines");
    std::string text;
    for (const std::string& l : NumberedLines(count)) text += l + "\n";
    Load(text);
    // The document line of the cursor, and whether its line lies inside the visible part.
    auto cursor = [&] {
      Gtk::TextIter at = Buffer()->get_iter_at_mark(Buffer()->get_insert());
      Gdk::Rectangle r, c;
      View().get_iter_location(at, c);
      View().get_visible_rect(r);
      bool shown = c.get_y() >= r.get_y() && c.get_y() + c.get_height() <= r.get_y() + r.get_height();
      return std::make_pair(WindowTop() + at.get_line(), shown);
    };
    Key(GDK_End, GDK_CONTROL_MASK);
    EXPECT_EQ(cursor(), std::make_pair(count - 1, true)) << "Ctrl+End";
    Key(GDK_Home, GDK_CONTROL_MASK);
    EXPECT_EQ(cursor(), std::make_pair(0, true)) << "Ctrl+Home";
    // Page by page, 2,000 lines on from where the view was scrolled, past the ends of the window.
    ScrollTo(0.1);
    const int from = WindowTop() + VisibleLine(0.5);
    PlaceCursor(VisibleLine(0.5), 0);
    for (int line = from, i = 0; line < from + 2000; ++i) {
      ASSERT_LT(i, 200) << "Page Down stays at line " << line;
      Key(GDK_Page_Down);
      auto [now, shown] = cursor();
      ASSERT_TRUE(shown) << "Page Down " << i + 1 << " to line " << now;
      ASSERT_GT(now, line) << "Page Down " << i + 1;
      line = now;
    }
    Key(GDK_End, GDK_CONTROL_MASK);
    Key(GDK_Page_Up);
    EXPECT_TRUE(cursor().second) << "Page Up from the end";
    // A click on a line far down after scrolling there puts the cursor on that line and keeps it in view.
    Key(GDK_Home, GDK_CONTROL_MASK);
    ScrollTo(0.8);
    int b = VisibleLine(0.9), x = 0, y = 0, lineY = 0, lineHeight = 0;
    View().get_line_yrange(Buffer()->get_iter_at_line(b), lineY, lineHeight);
    View().buffer_to_window_coords(Gtk::TEXT_WINDOW_TEXT, 10, lineY + lineHeight / 2, x, y);
    int clicked = WindowTop() + b;
    ClickText(View(), x, y);
    Settle();
    EXPECT_EQ(cursor(), std::make_pair(clicked, true)) << "click";
    Key(GDK_End, GDK_CONTROL_MASK);
    EXPECT_EQ(cursor(), std::make_pair(count - 1, true)) << "Ctrl+End after the click";
  }
}
