// What a message dialog shows of long paths and file names, as laid out on screen: it stays on the
// screen with its reason and button, and what it shows is what a copy of it gives.
#include <gtest/gtest.h>
#include <gtkmm.h>
#include <functional>
#include <string>
#include <vector>
#include "Dialogs.h"
#include "dialogs.h"

namespace {
// A rectangle on screen.
struct Rect {
  int X = 0, Y = 0, W = 0, H = 0;
  bool Inside(const Rect& R) const { return X >= R.X && Y >= R.Y && X + W <= R.X + R.W && Y + H <= R.Y + R.H; }
};

Rect OnScreen(Gtk::Widget& W) {
  int x = 0, y = 0;
  W.get_window()->get_origin(x, y);
  Gtk::Allocation a = W.get_allocation();
  // A widget without a window of its own has its allocation in its parent's window.
  if (W.get_has_window()) return {x, y, a.get_width(), a.get_height()};
  return {x + a.get_x(), y + a.get_y(), a.get_width(), a.get_height()};
}

// One line of a label as laid out, and whether the layout drew more than its text (a hyphen).
struct ShownLine {
  std::string Text;
  bool Added = false;
};

std::vector<ShownLine> LaidOutLines(Gtk::Label& L) {
  PangoLayout* layout = gtk_label_get_layout(L.gobj());
  const char* text = pango_layout_get_text(layout);
  std::vector<ShownLine> lines;
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
    auto* line = static_cast<PangoLayoutLine*>(l->data);
    ShownLine shown{std::string(text + line->start_index, static_cast<size_t>(line->length))};
    // The same characters laid out alone, with the label's font: an added hyphen makes the line wider.
    PangoLayout* alone = pango_layout_new(pango_layout_get_context(layout));
    pango_layout_set_font_description(alone, pango_layout_get_font_description(layout));
    pango_layout_set_text(alone, shown.Text.c_str(), -1);
    PangoRectangle wrapped, plain;
    pango_layout_line_get_pixel_extents(line, nullptr, &wrapped);
    pango_layout_get_pixel_extents(alone, nullptr, &plain);
    g_object_unref(alone);
    shown.Added = wrapped.width > plain.width;
    lines.push_back(shown);
  }
  return lines;
}

// What the message dialog on screen showed, noted once it stood still; then it is answered.
struct SeenMessage {
  bool Seen = false;
  Rect Screen, Dialog, Button;
  struct Text {
    std::string Shown;
    Rect Where;
    std::vector<ShownLine> Lines;
  };
  std::vector<Text> Texts;  // every label outside the buttons
};

SeenMessage Show(const std::function<void()>& Open) {
  SeenMessage seen;
  DialogAnswerer answers({mrOK});
  answers.WhenSeen([&seen](Gtk::Dialog& D) {
    auto* d = dynamic_cast<Gtk::MessageDialog*>(&D);
    if (!d) return;
    Glib::RefPtr<Gdk::Screen> s = d->get_screen();
    seen.Screen = {0, 0, s->get_width(), s->get_height()};
    seen.Dialog = OnScreen(*d);
    std::vector<Gtk::Widget*> buttons = d->get_action_area()->get_children();
    if (!buttons.empty()) seen.Button = OnScreen(*buttons.front());
    for (Gtk::Label* l : LabelsIn(*d->get_vbox())) {
      if (!l->get_mapped() || l->is_ancestor(*d->get_action_area())) continue;
      seen.Texts.push_back({l->get_text(), OnScreen(*l), LaidOutLines(*l)});
    }
    seen.Seen = true;
  });
  Open();
  return seen;
}

// A path of Length bytes: folders with long names, no blank in it.
std::string LongPath(size_t Length) {
  std::string p;
  for (int i = 0; p.size() < Length; ++i) p += "/verzeichnis" + std::to_string(i);
  p.resize(Length - 4);
  return p + ".txt";
}

const SeenMessage::Text* Containing(const SeenMessage& M, const std::string& Part) {
  for (const SeenMessage::Text& t : M.Texts)
    if (t.Shown.find(Part) != std::string::npos) return &t;
  return nullptr;
}
}  // namespace

TEST(MessageDialog, AMessageWithAVeryLongPathStaysOnTheScreenWithItsReasonAndButton) {
  const std::string path = LongPath(4096), reason = "Permission denied";
  const std::string msg = "Die Datei kann nicht gespeichert werden\n\r" + path + "\n" + reason;
  SeenMessage m = Show([&] { MessageDlg("Datei speichern", msg, mtWarning, mbOK); });
  ASSERT_TRUE(m.Seen);
  EXPECT_TRUE(m.Dialog.Inside(m.Screen)) << m.Dialog.W << "x" << m.Dialog.H << " at " << m.Dialog.X << "," << m.Dialog.Y;
  EXPECT_TRUE(m.Button.Inside(m.Screen)) << "button at " << m.Button.Y;
  const SeenMessage::Text* t = Containing(m, reason);
  ASSERT_NE(t, nullptr) << "the reason is not shown";
  EXPECT_TRUE(t->Where.Inside(m.Screen)) << "the text ends at " << t->Where.Y + t->Where.H;
  EXPECT_TRUE(t->Where.Inside(m.Dialog));
  // The path is cut in its middle: its start and its end are shown, the rest of the message whole.
  EXPECT_EQ(t->Shown.rfind("Die Datei kann nicht gespeichert werden\n\r" + path.substr(0, 40), 0), 0u) << t->Shown;
  EXPECT_NE(t->Shown.find("\u2026"), std::string::npos);
  EXPECT_NE(t->Shown.find(path.substr(path.size() - 40) + "\n" + reason), std::string::npos);
}

TEST(MessageDialog, WrappedFileNamesAndAddressesShowNoAddedHyphen) {
  const std::string name = "/home/pi/" + std::string(60, 'a') + "bootkonfigurationsdateiname" + std::string(60, 'b') +
                           "_sicherung" + std::string(40, 'c') + ".txt";
  const std::string address = "https://example.org/" + std::string(150, 'x') + "seite" + std::string(80, 'y');
  struct Case {
    const char* What;
    std::function<void()> Open;
    std::string Text;
  };
  const Case cases[] = {
      {"message", [&] { MessageDlg("Datei speichern", "Die Datei kann nicht gespeichert werden\n\r" + name,
                                   mtWarning, mbOK); }, name},
      {"address", [&] { AddressDlg("Hilfe", "Die Seite:", address, mtInformation); }, address},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SeenMessage m = Show(c.Open);
    ASSERT_TRUE(m.Seen);
    const SeenMessage::Text* t = Containing(m, c.Text.substr(0, 20));
    ASSERT_NE(t, nullptr);
    ASSERT_GT(t->Lines.size(), 2u) << "the name is not wrapped";
    std::string joined;
    for (const ShownLine& l : t->Lines) {
      EXPECT_FALSE(l.Added) << "a hyphen after \"" << l.Text << "\"";
      joined += l.Text;
    }
    // The lines hold every character shown but the line breaks.
    std::string shown = t->Shown;
    std::erase_if(shown, [](char C) { return C == '\n' || C == '\r'; });
    EXPECT_EQ(joined, shown);
    EXPECT_NE(joined.find(c.Text), std::string::npos);
  }
}

// A byte that is no UTF-8 stands as U+FFFD, the text after it shown, in the title as in the message.
TEST(MessageDialog, BytesThatAreNoUtf8ShowAsStandInsWithTheRestOfTheText) {
  SeenMessage m = Show([] { MessageDlg("Datei \xE4", "Die Datei conf\xE4ig-\xFF.txt fehlt", mtWarning, mbOK); });
  ASSERT_TRUE(m.Seen);
  EXPECT_NE(Containing(m, "Die Datei conf\uFFFDig-\uFFFD.txt fehlt"), nullptr);
}
