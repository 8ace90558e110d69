#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>
#include <gtkmm.h>
#include <cerrno>
#include <fstream>
#include <functional>
#include <sstream>
#include "editorwindow.h"

namespace {
std::vector<std::string> LinesOf(TSynEdit& E) { return E.Lines().ToVector(); }

class SynEditTest : public EditorWindowTest {
protected:
  void Type(const std::string& Ascii) {
    for (char c : Ascii) Key(c == '\n' ? GDK_Return : gdk_unicode_to_keyval(static_cast<guint32>(c)));
  }
  void CursorTo(int Line, int Column) { Buffer()->place_cursor(Buffer()->get_iter_at_line_offset(Line, Column)); }
  void Undo() { Key(GDK_z, GDK_CONTROL_MASK); }
  void RedoShiftZ() { Key(GDK_Z, GDK_CONTROL_MASK | GDK_SHIFT_MASK); }
  void RedoY() { Key(GDK_y, GDK_CONTROL_MASK); }

  // The gutter's strip beside a line, as drawn.
  Glib::RefPtr<Gdk::Pixbuf> GutterRow(int Line) {
    EXPECT_TRUE(WaitUntilHandled());  // drawn
    int y = 0, h = 0, wx = 0, wy = 0;
    View().get_line_yrange(Buffer()->get_iter_at_line(Line), y, h);
    View().buffer_to_window_coords(Gtk::TEXT_WINDOW_LEFT, 0, y, wx, wy);
    Glib::RefPtr<Gdk::Window> w = View().get_window(Gtk::TEXT_WINDOW_LEFT);
    return Gdk::Pixbuf::create(Glib::RefPtr<Gdk::Drawable>(w), 0, wy,
                               View().get_border_window_size(Gtk::TEXT_WINDOW_LEFT), h);
  }

  // The colour shown at a point of the gutter, as "#rrggbb".
  std::string GutterPixel(int X, int Line) {
    Glib::RefPtr<Gdk::Pixbuf> p = GutterRow(Line);
    const guint8* px = p->get_pixels() + p->get_height() / 2 * p->get_rowstride() + X * p->get_n_channels();
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", px[0], px[1], px[2]);
    return buf;
  }
};

struct FileCase {
  const char* Name;
  std::string Bytes;
  std::vector<std::string> Lines;
  std::string Saved;
};

TEST_F(SynEditTest, LoadSplitsAtEveryLineBreakAndSaveEndsEveryLineWithLf) {
  const FileCase cases[] = {
      {"LF", "a\nb\n", {"a", "b"}, "a\nb\n"},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}, "a\nb\n"},
      {"lone CR", "a\rb\r", {"a", "b"}, "a\nb\n"},
      {"no final break", "a\nb", {"a", "b"}, "a\nb\n"},
      {"empty file", "", {}, ""},
      {"one break", "\n", {""}, "\n"},
      {"mixed breaks and empty lines", "\r\n\na\r\rb \t", {"", "", "a", "", "b \t"}, "\n\na\n\nb \t\n"},
      {"CR then LF is one break, LF then CR two", "x\n\ry", {"x", "", "y"}, "x\n\ny\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Load(c.Bytes);
    EXPECT_EQ(LinesOf(Ed), c.Lines);
    EXPECT_EQ(Ed.Lines().Count(), static_cast<int>(c.Lines.size()));
    EXPECT_EQ(Text(), c.Saved);
    Save(Path("out.txt"));
    EXPECT_EQ(ReadFile(Path("out.txt")), c.Saved);
  }
}

TEST_F(SynEditTest, RealFilesSaveBackWithLfLineEnds) {
  for (const char* name : {"02-pigen-buster-2019.txt", "09-dietpi-2026.txt", "20-retropie-overclock.txt",
                           "31-noobs-crlf.txt"}) {
    SCOPED_TRACE(name);
    std::string original = ReadFile(std::string(VANDREL_FIXTURES_DIR) + "/" + name);
    ASSERT_FALSE(original.empty());
    const std::string expected = WithLfLineEnds(original);
    std::string path = Load(original, name);
    Save(path);
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_FALSE(Ed.Modified());
  }
  // The CR LF file starts with an empty line and has nine lines in all.
  Load(ReadFile(std::string(VANDREL_FIXTURES_DIR) + "/31-noobs-crlf.txt"));
  ASSERT_EQ(Ed.Lines().Count(), 9);
  EXPECT_EQ(Ed.Lines()[0], "");
  EXPECT_EQ(Ed.Lines()[2], "hdmi_force_hotplug=1");
}

TEST_F(SynEditTest, FailedLoadThrowsNamingTheFileAndAFailedLoadOrSaveKeepsTheText) {
  Load("keep\nme\n");
  Type("x");
  ASSERT_TRUE(Ed.Modified());
  for (const std::string& bad : {Path("missing.txt"), Path("")}) {
    try {
      Ed.LoadFromFile(bad);
      ADD_FAILURE() << "no error for " << bad;
    } catch (const Exception& e) {
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
    EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"xkeep", "me"}));
    EXPECT_TRUE(Ed.Modified());
    EXPECT_TRUE(Ed.CanUndo());
  }
  // A save that cannot write leaves the editor as it was.
  const std::string target = Path("no-such-dir/config.txt");
  EXPECT_EQ(SaveWithBackup(target, [this](const std::function<bool(const char*, size_t)>& Put) {
              return Ed.WriteText(Put);
            }).Error, ENOENT);
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"xkeep", "me"}));
  EXPECT_TRUE(Ed.Modified());
  EXPECT_TRUE(Ed.CanUndo());
}

TEST_F(SynEditTest, TypingSetsModifiedAndUndoingAllOfItClearsIt) {
  Load("alpha\nbeta\n");
  EXPECT_FALSE(Ed.Modified());
  CursorTo(1, 4);
  Type("XY Z\n");
  EXPECT_TRUE(Ed.Modified());
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"alpha", "betaXY Z", ""}));
  Key(GDK_BackSpace);  // joins the new line again
  EXPECT_EQ(Ed.Lines().Count(), 2);

  Undo();  // the backspace
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"alpha", "betaXY Z", ""}));
  EXPECT_TRUE(Ed.Modified());
  Undo();  // the line break
  Undo();  // " Z": a word typed after a blank is a step of its own
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"alpha", "betaXY"}));
  Undo();  // "XY"
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"alpha", "beta"}));
  EXPECT_FALSE(Ed.Modified());
  EXPECT_FALSE(Ed.CanUndo());
  Undo();  // nothing left: no change
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"alpha", "beta"}));

  RedoShiftZ();
  EXPECT_TRUE(Ed.Modified());
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"alpha", "betaXY"}));
  RedoY();
  RedoY();
  RedoShiftZ();
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"alpha", "betaXY Z"}));
  EXPECT_FALSE(Ed.CanRedo());

  // A new edit after an undo drops what could be redone.
  Undo();
  Type("q");
  EXPECT_FALSE(Ed.CanRedo());
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"alpha", "betaXY Z", "q"}));
}

TEST_F(SynEditTest, TypingOverASelectionAndPastingAreOneStepEach) {
  Load("one two three\n");
  Buffer()->select_range(Buffer()->get_iter_at_line_offset(0, 4), Buffer()->get_iter_at_line_offset(0, 8));
  Type("Q");  // replaces the selection: a deletion and an insertion
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"one Qthree"}));
  Buffer()->insert_interactive_at_cursor("2\nnew ", true);  // what pasting does
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"one Q2", "new three"}));
  Undo();
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"one Qthree"}));
  EXPECT_TRUE(Ed.Modified());
  Undo();
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"one two three"}));
  EXPECT_FALSE(Ed.Modified());
}

TEST_F(SynEditTest, LoadingAndEmptyingForgetTheHistoryButKeepModified) {
  Load("a\n");
  Type("x");
  ASSERT_TRUE(Ed.Modified());
  Save(Path("saved.txt"));
  EXPECT_TRUE(Ed.Modified());  // saving does not touch it

  Load("b\nc\n", "other.txt");
  EXPECT_TRUE(Ed.Modified());
  EXPECT_FALSE(Ed.CanUndo());
  Undo();
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"b", "c"}));
  // Undoing every edit made since this load clears it.
  Type("yy");
  Undo();
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"b", "c"}));
  EXPECT_FALSE(Ed.Modified());

  Type("z");
  Ed.Lines().Clear();
  EXPECT_EQ(Ed.Lines().Count(), 0);
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(Ed.Modified());
  EXPECT_FALSE(Ed.CanUndo());
  Type("n");
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"n"}));
  Undo();
  EXPECT_FALSE(Ed.Modified());
  EXPECT_EQ(Ed.Lines().Count(), 0);
}

TEST_F(SynEditTest, ProgramLineChangesAreNotRecordedAndNeverCorruptUndo) {
  Load("k1=1\nk2=2\nk3=3\n");
  // The program's own changes leave Modified alone.
  Ed.Lines().Put(0, "k1=9");
  Ed.Lines().Add("k4=4");
  EXPECT_FALSE(Ed.Modified());
  EXPECT_FALSE(Ed.CanUndo());
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"k1=9", "k2=2", "k3=3", "k4=4"}));

  // A user edit, then program changes on other lines and at the end: undo still restores
  // exactly the user's part and keeps the program's.
  CursorTo(1, 4);
  Type("0\n#x");
  ASSERT_EQ(LinesOf(Ed), (std::vector<std::string>{"k1=9", "k2=20", "#x", "k3=3", "k4=4"}));
  Ed.Lines().Put(3, "k3=33");
  Ed.Lines().Put(0, "k1=1");
  Ed.Lines().Put(0, "k1=1");  // the same text again: nothing happens
  Ed.Lines().Add("k5=5");
  EXPECT_TRUE(Ed.CanUndo());
  while (Ed.CanUndo()) Undo();
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"k1=1", "k2=2", "k3=33", "k4=4", "k5=5"}));
  EXPECT_FALSE(Ed.Modified());
  RedoY();
  RedoY();
  RedoY();
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"k1=1", "k2=20", "#x", "k3=33", "k4=4", "k5=5"}));

  // The program replaces the line the user edited: those steps can no longer be undone, and
  // the text stays what the program wrote; Modified stays set.
  Ed.Lines().Put(2, "# k2=20");
  EXPECT_FALSE(Ed.CanUndo());
  EXPECT_FALSE(Ed.CanRedo());
  Undo();
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"k1=1", "k2=20", "# k2=20", "k3=33", "k4=4", "k5=5"}));
  EXPECT_TRUE(Ed.Modified());
  // Once a step is lost, undoing the later ones cannot return to the loaded text.
  Type("w");
  Undo();
  EXPECT_TRUE(Ed.Modified());
}

// An empty buffer stands for no line or for one empty line: the program's changes keep the count.
TEST_F(SynEditTest, ProgramChangesDownToOneEmptyLineKeepThatLine) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* What;
    std::string File;
    std::function<void(TStrings&)> Change;
    Lines After;
  } cases[] = {
      {"the other line deleted after the first was emptied", "x\ny\n", [](TStrings& L) { L.Put(0, ""); L.Delete(1); },
       {""}},
      {"the only line emptied", "x\n", [](TStrings& L) { L.Put(0, ""); }, {""}},
      {"an empty line appended to no lines, then one after it deleted", "",
       [](TStrings& L) { L.Add(""); L.Add("a"); L.Delete(1); }, {""}},
      {"the last line deleted", "x\n", [](TStrings& L) { L.Delete(0); }, {}},
      {"an empty line inserted before the only one, then that one deleted", "y\n",
       [](TStrings& L) { L.Insert(0, ""); L.Delete(1); }, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Load(c.File);
    c.Change(Ed.Lines());
    EXPECT_EQ(LinesOf(Ed), c.After);
    EXPECT_EQ(Ed.Lines().Count(), static_cast<int>(c.After.size()));
    EXPECT_EQ(Text(), c.After.empty() ? "" : "\n");
  }
}

TEST_F(SynEditTest, RedoStepsOnAReplacedLineAreDroppedToo) {
  Load("a\nb\nc\n");
  CursorTo(2, 1);
  Type("!");
  CursorTo(0, 1);
  Type("?");
  Undo();
  Undo();
  ASSERT_FALSE(Ed.Modified());
  Ed.Lines().Put(2, "C");  // the line of the older step, which redo would give back first
  EXPECT_FALSE(Ed.CanRedo());
  RedoY();
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"a", "b", "C"}));
  EXPECT_FALSE(Ed.Modified());
}

TEST_F(SynEditTest, BytesThatAreNotUtf8SurviveLoadShowAndSave) {
  const std::string latin1 = "# Gr\xF6\xDF" "e f\xFCr den Pi";
  const std::string withNul = std::string("dtoverlay=x\0y", 13);
  const std::string utf8 = "# \xC3\xBC" "ber \xE2\x80\xA9 \xEF\x9D\x81 \xED\xA0\x80 \xC0\xAF \xF4\x90\x80\x80 \xE2\x82";
  const std::string file = latin1 + "\r\nhdmi_mode=4\n" + withNul + "\n" + utf8 + "\n";
  std::string path = Load(file);
  ASSERT_EQ(Ed.Lines().Count(), 4);
  EXPECT_EQ(Ed.Lines()[0], latin1);
  EXPECT_EQ(Ed.Lines()[2], withNul);
  EXPECT_EQ(Ed.Lines()[3], utf8);

  // Shown: valid text as it is, each other byte as a marked stand-in.
  Glib::ustring shown = Buffer()->get_text(true);
  EXPECT_TRUE(shown.validate());
  EXPECT_EQ(Buffer()->get_line_count(), 4);
  EXPECT_NE(shown.raw().find(Glib::ustring(1, gunichar(0xF7F6)).raw()), std::string::npos);  // the 0xF6 of "Größe"
  EXPECT_NE(shown.raw().find("\xC3\xBC" "ber"), std::string::npos);  // valid UTF-8 stays itself
  Gtk::TextIter marked = Buffer()->get_iter_at_line_offset(0, 4);
  ASSERT_EQ(marked.get_char(), gunichar(0xF7F6));
  std::vector<Glib::RefPtr<Gtk::TextTag>> tags = marked.get_tags();
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_TRUE(tags[0]->property_background_set().get_value());
  EXPECT_TRUE(Buffer()->get_iter_at_line_offset(0, 3).get_tags().empty());

  Save(path);
  std::string crlfFixed = latin1 + "\nhdmi_mode=4\n" + withNul + "\n" + utf8 + "\n";
  EXPECT_EQ(ReadFile(path), crlfFixed);

  // The user edits one line: every other line is written back byte for byte.
  CursorTo(1, 11);
  Key(GDK_BackSpace);
  Type("16");
  Save(path);
  EXPECT_EQ(ReadFile(path), latin1 + "\nhdmi_mode=16\n" + withNul + "\n" + utf8 + "\n");

  // The program may put any bytes into a line and read them back.
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  Ed.Lines().Put(1, all);
  Ed.Lines().Add(all + all);
  EXPECT_EQ(Ed.Lines().Count(), 5);
  EXPECT_EQ(Ed.Lines()[1], all);
  EXPECT_EQ(Ed.Lines()[4], all + all);
  EXPECT_EQ(Ed.Lines()[2], withNul);
}

// Marking bad bytes one by one takes a time that grows with the square of their number on a line:
// each run of them is marked at once, and the marks cover exactly the stand-ins.
TEST_F(SynEditTest, BadBytesAreMarkedARunAtATime) {
  const int kRepeat = 1000;
  int marks = 0;
  Glib::RefPtr<Gtk::TextTag> marker;
  Buffer()->signal_apply_tag().connect(
      [&](const Glib::RefPtr<Gtk::TextTag>& Tag, const Gtk::TextIter&, const Gtk::TextIter&) {
        if (!Tag->property_background_set().get_value()) return;
        marker = Tag;
        ++marks;
      }, false);
  // The character offsets where a run of stand-ins starts or ends, in the buffer's text and as marked.
  auto standInEdges = [this] {
    std::vector<int> edges;
    bool in = false;
    int at = 0;
    for (gunichar c : Buffer()->get_text(true)) {
      bool standIn = c >= 0xF700 && c <= 0xF7FF;
      if (standIn != in) edges.push_back(at);
      in = standIn;
      ++at;
    }
    if (in) edges.push_back(at);
    return edges;
  };
  auto markedEdges = [&] {
    std::vector<int> edges;
    Gtk::TextIter it = Buffer()->begin();
    if (marker && it.begins_tag(marker)) edges.push_back(0);
    // At the end it stays there and still reports a toggle.
    while (marker && !it.is_end() && it.forward_to_tag_toggle(marker)) edges.push_back(it.get_offset());
    return edges;
  };
  std::string latin1, longRun, inside("\xFF" "a=\0b \xC2\x85 \xE2\x80\xA8\xC3", 13);
  for (int i = 0; i < kRepeat; ++i) latin1 += "Gr\xF6\xDF" "e ";
  for (int i = 0; i < 4 * kRepeat; ++i) longRun += "\xE4\xF6\xFC\xDF";
  const struct {
    const char* What;
    std::string Line;
    int Runs;
  } cases[] = {
      {"one long run", "# " + longRun, 1},
      {"short runs between letters", latin1, kRepeat},
      {"runs at both ends, a NUL and line separators", inside, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    marks = 0;
    Load("k=1\n");
    Ed.Lines().Put(0, c.Line);
    EXPECT_EQ(marks, c.Runs) << "putting the line";
    Ed.Lines().Add(c.Line);
    EXPECT_EQ(marks, 2 * c.Runs) << "appending it";
    EXPECT_EQ(markedEdges(), standInEdges());
    EXPECT_EQ(Ed.Lines().ToVector(), (std::vector<std::string>{c.Line, c.Line}));
    marks = 0;
    std::string path = Path("bytes.txt");
    Save(path);
    Ed.LoadFromFile(path);
    EXPECT_EQ(marks, 2 * c.Runs) << "loading the saved file";
    EXPECT_EQ(markedEdges(), standInEdges());
    EXPECT_EQ(Ed.Lines().ToVector(), (std::vector<std::string>{c.Line, c.Line}));
  }
}

TEST_F(SynEditTest, ALongLineOfScatteredBadBytesIsMarkedWithinABoundAndKeptWhole) {
  int marks = 0;
  Buffer()->signal_apply_tag().connect(
      [&](const Glib::RefPtr<Gtk::TextTag>& Tag, const Gtk::TextIter&, const Gtk::TextIter&) {
        if (Tag->property_background_set().get_value()) ++marks;
      }, false);
  // Latin-1 text: a third of a million runs of bad bytes on one line of two million characters.
  std::string line;
  while (line.size() < 2000000) line += "Gr\xF6\xDF" "e ";
  Load("k=1\n");
  Ed.Lines().Put(0, "k=1 # " + line);
  Ed.Lines().Add("short \xF6 line");
  EXPECT_GE(marks, 2);
  EXPECT_LE(marks, 20);  // without a bound, each of the runs would cost a walk of the line
  EXPECT_EQ(Ed.Lines().ToVector(), (std::vector<std::string>{"k=1 # " + line, "short \xF6 line"}));
  std::string path = Path("latin1.txt");
  Save(path);
  EXPECT_EQ(ReadFile(path), "k=1 # " + line + "\nshort \xF6 line\n");
}

TEST_F(SynEditTest, GutterShowsNumbersAndTheChangeBarInItsColours) {
  std::string text;
  for (int i = 1; i <= 20; ++i) text += "line" + std::to_string(i) + "\n";
  Load(text);
  EXPECT_EQ(View().get_border_window_size(Gtk::TEXT_WINDOW_LEFT), 61);
  const int bar = 24 + 21 + 1;
  EXPECT_EQ(GutterPixel(bar, 2), "#e8e6e1");  // unchanged: button face
  CursorTo(2, 0);
  Type("x");
  Ed.Lines().Put(5, "program");
  EXPECT_EQ(GutterPixel(bar, 2), "#fce900");
  EXPECT_EQ(GutterPixel(bar, 5), "#fce900");
  EXPECT_EQ(GutterPixel(bar, 3), "#e8e6e1");
  Save(Path("saved.txt"));
  EXPECT_EQ(GutterPixel(bar, 2), "#008000");
  EXPECT_EQ(GutterPixel(bar, 5), "#008000");
  CursorTo(2, 0);
  Type("y");
  EXPECT_EQ(GutterPixel(bar, 2), "#fce900");  // edited again after the save
  EXPECT_EQ(GutterPixel(bar, 5), "#008000");

  // Loading clears the bar; a hundred lines and more widen the numbers.
  for (int i = 21; i <= 120; ++i) text += "line" + std::to_string(i) + "\n";
  Load(text);
  EXPECT_EQ(GutterPixel(bar, 2), "#e8e6e1");
  EXPECT_GT(View().get_border_window_size(Gtk::TEXT_WINDOW_LEFT), 61);
  Ed.Lines().Clear();
  EXPECT_EQ(View().get_border_window_size(Gtk::TEXT_WINDOW_LEFT), 61);
}

TEST_F(SynEditTest, GutterNumbersAreDrawnInTheEditorsPresentFont) {
  // The width of the ink of a line's number: from its leftmost dark pixel to the gutter's right edge.
  auto inkWidth = [this](int Line) {
    Glib::RefPtr<Gdk::Pixbuf> p = GutterRow(Line);
    int left = p->get_width();
    for (int row = 0; row < p->get_height(); ++row) {
      const guint8* px = p->get_pixels() + row * p->get_rowstride();
      for (int x = 0; x < left; ++x)
        if (px[x * p->get_n_channels()] < 0x80) left = x;
    }
    return p->get_width() - left;
  };
  std::string text;
  for (int i = 1; i <= 20; ++i) text += "line" + std::to_string(i) + "\n";
  Load(text);
  const int one = inkWidth(0), ten = inkWidth(9);
  EXPECT_GT(one, 0);
  EXPECT_GT(ten, one);  // "10" is drawn wider than "1"
  TFont big = Ed.Font();
  big.Height = 30;
  Ed.SetFont(big);
  EXPECT_GT(inkWidth(9), ten);  // redrawn in the bigger font, not as first shaped
  EXPECT_GT(inkWidth(0), one);
}

TEST_F(SynEditTest, FontIsCourierNew17PixelsAndBorderCanBeRemoved) {
  EXPECT_EQ(Ed.Font().Name, "Courier New");
  EXPECT_EQ(Ed.Font().Height, 17);
  Pango::FontDescription fd = View().get_style()->get_font();
  EXPECT_EQ(fd.get_family(), "Courier New");
  EXPECT_EQ(fd.get_size(), 17 * PANGO_SCALE);
  auto* sw = dynamic_cast<Gtk::ScrolledWindow*>(Ed.EnsureWidget());
  EXPECT_EQ(sw->get_shadow_type(), Gtk::SHADOW_IN);
  Ed.SetBorderStyle(bsNone);
  EXPECT_EQ(sw->get_shadow_type(), Gtk::SHADOW_NONE);
}
}  // namespace

namespace {
// The lines as the text buffer itself holds them, read line by line from its own iterators.
std::vector<std::string> BufferLines(const Glib::RefPtr<Gtk::TextBuffer>& B) {
  std::vector<std::string> lines;
  if (B->size() == 0) return lines;
  for (int i = 0; i < B->get_line_count(); ++i) {
    Gtk::TextIter s = B->get_iter_at_line(i), e = s;
    if (!e.ends_line()) e.forward_to_line_end();
    lines.push_back(B->get_slice(s, e, true).raw());
  }
  return lines;
}
}  // namespace

TEST_F(SynEditTest, LinesFollowEveryEditOfTheBuffer) {
  struct Edit {
    const char* What;
    int Line, Column, Erase;  // characters removed at the place, before Text is inserted
    const char* Text;
  };
  const Edit edits[] = {
      {"a break inside a line", 0, 2, 0, "\n"},
      {"a paste of several lines", 1, 0, 0, "x=1\ny=2\nz"},
      {"a CR that joins the LF after it", 2, 3, 0, "\r"},
      {"an LF after a CR", 4, 0, 0, "\n"},
      {"removing across three lines", 0, 1, 9, ""},
      {"typing over a selection with breaks", 1, 0, 3, "p\r\nq\rr"},
      {"a non-ASCII letter", 0, 0, 0, "\xC3\xA4"},
      {"removing the line break at the end", 0, 0, 1000, ""},
  };
  Load("k1=1\nk2=2\nk3=3\nk4=4\n");
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.What);
    Gtk::TextIter at = Buffer()->get_iter_at_line(std::min(e.Line, Buffer()->get_line_count() - 1));
    at.forward_chars(e.Column);
    Gtk::TextIter end = at;
    end.forward_chars(e.Erase);
    Buffer()->begin_user_action();
    at = Buffer()->erase(at, end);
    Buffer()->insert(at, e.Text);
    Buffer()->end_user_action();
    EXPECT_EQ(LinesOf(Ed), BufferLines(Buffer()));
  }
  while (Ed.CanUndo()) {
    Undo();
    EXPECT_EQ(LinesOf(Ed), BufferLines(Buffer()));
  }
  EXPECT_EQ(LinesOf(Ed), (std::vector<std::string>{"k1=1", "k2=2", "k3=3", "k4=4"}));
  while (Ed.CanRedo()) {
    RedoY();
    EXPECT_EQ(LinesOf(Ed), BufferLines(Buffer()));
  }
}
