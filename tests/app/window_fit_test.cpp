// The main window on small screens: it opens inside the work area, and every page draws its texts
// broken for the width the window really has and within the part of the page on show, on a bare X
// server and under a window manager.
#include <cstdlib>
#include <gtkmm.h>
#include <map>
#include <memory>
#include <sstream>
#include "TActionList.h"
#include "TComboBox.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TSpinEdit.h"
#include "TPageControl.h"
#include "TScreen.h"
#include "mainform_fixture.h"
#include "openbox.h"

namespace {
// The wrapped labels inside a control, at any depth.
void WrappedLabels(TControl* C, std::vector<TLabel*>& Out) {
  if (auto* l = dynamic_cast<TLabel*>(C); l && l->WordWrap()) Out.push_back(l);
  if (auto* w = dynamic_cast<TWinControl*>(C))
    for (int i = 0; i < w->ControlCount(); ++i) WrappedLabels(w->Controls(i), Out);
}

Gtk::Label* GtkLabelOf(TLabel* L) {
  auto* box = dynamic_cast<Gtk::EventBox*>(L->MadeWidget());
  return box ? dynamic_cast<Gtk::Label*>(box->get_child()) : nullptr;
}

std::pair<int, int> LayoutSize(Gtk::Label* L) {
  int w = 0, h = 0;
  L->get_layout()->get_pixel_size(w, h);
  return {w, h};
}

// Notes, for every wrapped label of the window, the lines it had when GTK last drew it.
class DrawnTexts {
public:
  explicit DrawnTexts(TMainForm* F) : FForm(F) {}
  // Watches the labels made since the last call.
  void Watch() {
    std::vector<TLabel*> labels;
    WrappedLabels(FForm, labels);
    for (TLabel* l : labels) {
      Gtk::Label* g = GtkLabelOf(l);
      if (!g || FWatched.count(g)) continue;
      FWatched.insert({g, l});
      g->signal_expose_event().connect(
          [this, g](GdkEventExpose*) {
            FDrawn[g] = LayoutSize(g);
            return false;
          },
          false);
    }
  }
  // The faults of the labels of the page on show that lie in its visible part: drawn with other
  // lines than they now have, or broken wider or taller than the label is.
  std::string Faults() const {
    TTabSheet* page = FForm->PageControl1->ActivePage();
    auto* scroll = page ? dynamic_cast<Gtk::ScrolledWindow*>(page->MadeWidget()) : nullptr;
    Gtk::Widget* view = scroll ? scroll->get_child() : nullptr;  // the part not taken by scroll bars
    if (!view) return "no page on show";
    std::ostringstream out;
    // Every editor and every wrapped text lies within the page, if need be scrolled sideways to.
    auto* sheet = dynamic_cast<Gtk::Bin*>(view) ? dynamic_cast<Gtk::Bin*>(view)->get_child() : nullptr;
    if (!sheet) return "page without its frame";
    std::vector<TControl*> all{page};
    for (size_t i = 0; i < all.size(); ++i)
      if (auto* w = dynamic_cast<TWinControl*>(all[i]))
        for (int k = 0; k < w->ControlCount(); ++k) all.push_back(w->Controls(k));
    for (TControl* c : all) {
      auto* label = dynamic_cast<TLabel*>(c);
      const bool editor = dynamic_cast<TEdit*>(c) || dynamic_cast<TSpinEdit*>(c) || dynamic_cast<TComboBox*>(c);
      if (!editor && !(label && label->WordWrap() && !label->Caption().empty())) continue;
      Gtk::Widget* g = c->MadeWidget();
      int x = 0, y = 0;
      if (!g || !g->get_mapped() || !g->translate_coordinates(*sheet, 0, 0, x, y)) continue;
      if (x + g->get_allocation().get_width() > sheet->get_allocation().get_width())
        out << "\n  " << c->Parent()->Name() << " ends at " << x + g->get_allocation().get_width()
            << " beyond the page's " << sheet->get_allocation().get_width();
    }
    // No control lies over a sibling: a text that grew pushes those below it down.
    for (TControl* c : all) {
      auto* w = dynamic_cast<TWinControl*>(c);
      for (int i = 0; w && i < w->ControlCount(); ++i)
        for (int k = i + 1; k < w->ControlCount(); ++k) {
          TControl *a = w->Controls(i), *b = w->Controls(k);
          if (!a->Visible() || !b->Visible() || !a->MadeWidget() || !b->MadeWidget() ||
              !a->MadeWidget()->get_mapped() || !b->MadeWidget()->get_mapped())
            continue;
          if (a->Left() < b->Left() + b->Width() && b->Left() < a->Left() + a->Width() &&
              a->Top() < b->Top() + b->Height() && b->Top() < a->Top() + a->Height())
            out << "\n  " << (a->Name().empty() ? w->Name() : a->Name()) << " and "
                << (b->Name().empty() ? w->Name() : b->Name()) << " overlap";
        }
    }
    std::vector<TLabel*> labels;
    WrappedLabels(page, labels);
    // Every wrapped text breaks within the part of the page on show: none needs sideways scrolling.
    const int shown = view->get_allocation().get_width();
    for (TLabel* l : labels) {
      Gtk::Label* g = GtkLabelOf(l);
      int x = 0, y = 0;
      if (!g || !g->get_mapped() || l->Caption().empty() || !g->translate_coordinates(*sheet, 0, 0, x, y)) continue;
      if (x + g->get_allocation().get_width() > shown)
        out << "\n  " << (l->Name().empty() ? l->Parent()->Name() : l->Name()) << " ends at "
            << x + g->get_allocation().get_width() << " beyond the visible " << shown;
    }
    for (TLabel* l : labels) {
      Gtk::Label* g = GtkLabelOf(l);
      if (!g || !g->get_mapped() || l->Caption().empty()) continue;
      int x = 0, y = 0;
      Gtk::Allocation a = g->get_allocation();
      if (!g->translate_coordinates(*view, 0, 0, x, y)) continue;
      // Scrolled away: GTK draws only what shows.
      if (y >= view->get_allocation().get_height() || y + a.get_height() <= 0) continue;
      if (x >= view->get_allocation().get_width() || x + a.get_width() <= 0) continue;
      std::pair<int, int> now = LayoutSize(g);
      auto drawn = FDrawn.find(g);
      std::string name = l->Name().empty() ? l->Parent()->Name() : l->Name();
      if (drawn == FDrawn.end())
        out << "\n  " << name << " not drawn";
      else if (drawn->second != now)
        out << "\n  " << name << " drawn " << drawn->second.first << "x" << drawn->second.second << ", laid out "
            << now.first << "x" << now.second;
      if (now.first > a.get_width()) out << "\n  " << name << " " << now.first << " px wide in " << a.get_width();
      if (now.second > a.get_height()) out << "\n  " << name << " " << now.second << " px high in " << a.get_height();
    }
    return out.str();
  }

private:
  TMainForm* FForm;
  std::map<Gtk::Label*, TLabel*> FWatched;
  std::map<Gtk::Label*, std::pair<int, int>> FDrawn;
};

// Lets GTK lay out and draw what changed; a window manager answers a while later.
void Settle() {
  for (int i = 0; i < 4; ++i) PumpEvents(60);
}
}  // namespace

class WindowFitTest : public MainFormTest {
protected:
  void SetUp() override {
    MainFormTest::SetUp();
    // Watched before the window is first drawn, so that no drawing goes unseen.
    Texts = std::make_unique<DrawnTexts>(F);
    Texts->Watch();
    F->Show();
    ASSERT_TRUE(WaitUntilStill(*F->GtkWindow()));
    Settle();
  }
  // Shows every page in tree order, the start page first, and collects the text faults of each.
  std::string FaultsOnEveryPage() {
    std::string faults;
    for (int i = -1; i < F->PageControl1->PageCount(); ++i) {
      if (i >= 0) F->ShowPage(F->PageControl1->Pages(i)->Caption());
      Texts->Watch();  // a page shown the first time makes its labels now; GTK draws them later
      Settle();
      std::string f = Texts->Faults();
      if (!f.empty()) faults += "\n" + F->PageControl1->ActivePage()->Caption() + ":" + f;
    }
    return faults;
  }
  std::unique_ptr<DrawnTexts> Texts;
};

// A window made smaller while a page is on show draws that page's texts broken anew.
TEST_F(WindowFitTest, TextsFollowTheWindowWhenItIsMadeSmaller) {
  ASSERT_EQ(Texts->Faults(), "");
  for (auto [w, h] : {std::pair{900, 600}, {760, 460}, {1100, 800}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    F->GtkWindow()->resize(w, h);
    Settle();
    int ww = 0, wh = 0;
    F->GtkWindow()->get_size(ww, wh);
    ASSERT_EQ(ww, w);
    EXPECT_EQ(Texts->Faults(), "");
  }
}

// Run on a display of our own (below): the window fits the work area it was given, and every page
// draws its texts for that width from the first page on.
TEST_F(WindowFitTest, OpensInsideTheWorkArea) {
  const char* expected = getenv("VANDREL_WORK_AREA");
  if (!expected) GTEST_SKIP() << "runs on a display of its own";
  TRect area;
  std::istringstream in(expected);
  char comma;
  in >> area.Left >> comma >> area.Top >> comma >> area.Right >> comma >> area.Bottom;
  const bool layoutSize = getenv("VANDREL_LAYOUT_SIZE") != nullptr;

  Gdk::Rectangle frame;
  F->GtkWindow()->get_window()->get_frame_extents(frame);
  EXPECT_GE(frame.get_x(), area.Left);
  EXPECT_GE(frame.get_y(), area.Top);
  EXPECT_LE(frame.get_x() + frame.get_width(), area.Right);
  EXPECT_LE(frame.get_y() + frame.get_height(), area.Bottom);
  if (layoutSize) {
    int x = 0, y = 0;
    F->GtkWindow()->get_window()->get_origin(x, y);
    EXPECT_EQ(x, 430);
    EXPECT_EQ(y, 58);
    EXPECT_EQ(F->ClientWidth(), 1164);
    EXPECT_EQ(F->ClientHeight(), 885);
  } else {
    // What the screen leaves, less the frame of a window manager.
    EXPECT_GE(frame.get_width(), area.Width() - 40);
    EXPECT_GE(frame.get_height(), area.Height() - 60);
  }
  EXPECT_EQ(FaultsOnEveryPage(), "");
}

// A long value is cut on its info line: the page it stands on scrolls no wider than before, and
// its texts stay within sight.
TEST_F(WindowFitTest, LongValueKeepsThePageWidth) {
  const std::string name = "Wohnzimmer-Fernseher-mit-Raspberry-Pi-Mediacenter-im-Erdgeschoss-links-neben-dem-Fenster";
  ASSERT_EQ(name.size(), 88u);
  TConfigPanel* cec = Panel("cpCecOsdName");
  TControl* page = cec;
  while (page && !dynamic_cast<TTabSheet*>(page)) page = page->Parent();
  ASSERT_NE(page, nullptr);
  F->ShowPage(static_cast<TTabSheet*>(page)->Caption());
  Texts->Watch();  // before GTK first draws the page
  Settle();
  auto* scroll = dynamic_cast<Gtk::ScrolledWindow*>(F->PageControl1->ActivePage()->MadeWidget());
  ASSERT_NE(scroll, nullptr);
  Gtk::Widget* view = scroll->get_child();
  auto scrolledWidth = [&] { return static_cast<int>(scroll->get_hadjustment()->get_upper()); };
  const int before = scrolledWidth(), frameBefore = dynamic_cast<Gtk::Bin*>(view)->get_child()->get_allocation().get_width();

  UserSets(cec, name);
  Settle();
  EXPECT_EQ(scrolledWidth(), before);
  EXPECT_EQ(dynamic_cast<Gtk::Bin*>(view)->get_child()->get_allocation().get_width(), frameBefore);
  TLabel* info = nullptr;
  for (int i = 0; i < cec->ControlCount(); ++i)
    if (auto* l = dynamic_cast<TLabel*>(cec->Controls(i)); l && l->Caption() == "cec_osd_name=" + name) info = l;
  ASSERT_NE(info, nullptr) << "no info line shows the name";
  Gtk::Label* g = GtkLabelOf(info);
  ASSERT_TRUE(g && g->get_mapped());
  int x = 0, y = 0;
  ASSERT_TRUE(g->translate_coordinates(*view, 0, 0, x, y));
  EXPECT_LE(x + g->get_allocation().get_width(), view->get_allocation().get_width());
  EXPECT_LE(LayoutSize(g).first, g->get_allocation().get_width()) << "the info line is drawn past its end";
  EXPECT_EQ(Texts->Faults(), "");
}

TEST(WindowFitOnSmallScreens, OpensInsideTheWorkArea) {
  if (getenv("VANDREL_WORK_AREA")) GTEST_SKIP() << "this is a run on a small screen";
  if (!OpenboxInstalled()) GTEST_SKIP() << "openbox, Xvfb or xprop is not installed";
  struct Case {
    const char* Screen;
    bool WindowManager;
    const char* Reserved;  // a work area published as a desktop's panels would have it, or none
    const char* Expected;  // the work area the window must keep to
    bool LayoutSize;
  };
  const Case cases[] = {
      {"800x480", false, nullptr, "0,0,800,480", false},
      {"800x480", true, nullptr, "0,0,800,480", false},
      {"1024x768", false, "0, 30, 1024, 698", "0,30,1024,728", false},
      {"1024x768", true, nullptr, "0,0,1024,768", false},
      {"1600x1200", false, nullptr, "0,0,1600,1200", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Screen) + (c.WindowManager ? " with openbox" : "") + (c.Reserved ? " with panels" : ""));
    Child server;
    const std::string display = StartXvfb(server, c.Screen, {"-noreset"});
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    const std::string onDisplay = "DISPLAY=" + display + " ";

    Child wm;
    if (c.WindowManager) {
      ASSERT_TRUE(StartOpenbox(wm, display)) << "openbox did not take over the display";
    }
    if (c.Reserved) {
      const std::string reserve = onDisplay + "xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA '" + c.Reserved + "'";
      ASSERT_EQ(std::system(reserve.c_str()), 0);
    }

    std::vector<std::pair<std::string, std::string>> env{{"VANDREL_WORK_AREA", c.Expected}};
    if (c.LayoutSize) env.push_back({"VANDREL_LAYOUT_SIZE", "1"});
    EXPECT_TRUE(RunAgainOn(display, "WindowFitTest.OpensInsideTheWorkArea:WindowFitTest.LongValueKeepsThePageWidth", env)) << "the run failed";
  }
}

// The total boot delay follows its formula within the part of the Boot page on show: below it in a
// window as small as 800x480 where the line has no room for it, beside it in a wide one; in German
// and in English.
TEST_F(WindowFitTest, TheTotalBootDelayStaysInSight) {
  SetText({"bootcode_delay=0x200", "boot_delay=1", "boot_delay_ms=500"});
  F->ReadPanelsFromText();
  for (const char* language : {"DE", "EN"}) {
    SCOPED_TRACE(language);
    (std::string(language) == "DE" ? F->ActionLanguageDE : F->ActionLanguageEN)->Execute();
    F->ShowPage("Boot");
    ASSERT_EQ(F->LabelBootDelay->Caption(), "1500 ms");
    for (auto [w, h] : {std::pair{800, 480}, {1164, 885}}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      F->GtkWindow()->resize(w, h);
      ASSERT_TRUE(WaitUntil([&] {
        int ww = 0, wh = 0;
        F->GtkWindow()->get_size(ww, wh);
        return ww == w && wh == h;
      })) << "the window never took the size";
      Texts->Watch();
      Settle();
      auto* scroll = dynamic_cast<Gtk::ScrolledWindow*>(F->PageControl1->ActivePage()->MadeWidget());
      ASSERT_NE(scroll, nullptr);
      Gtk::Widget* view = scroll->get_child();
      Gtk::Widget *total = F->LabelBootDelay->MadeWidget(), *formula = F->Label14->MadeWidget();
      ASSERT_TRUE(total && total->get_mapped() && formula && formula->get_mapped());
      int x = 0, y = 0;
      ASSERT_TRUE(total->translate_coordinates(*view, 0, 0, x, y));
      EXPECT_GE(x, 0);
      EXPECT_LE(x + total->get_allocation().get_width(), view->get_allocation().get_width())
          << "the total ends beyond the visible width";
      if (w > 800) {
        EXPECT_EQ(F->LabelBootDelay->Top(), F->Label14->Top()) << "not on the formula's line";
        EXPECT_GT(F->LabelBootDelay->Left(), F->Label14->Left() + F->Label14->Width());
      } else if (F->LabelBootDelay->Top() != F->Label14->Top()) {
        EXPECT_GE(F->LabelBootDelay->Top(), F->Label14->Top() + F->Label14->Height()) << "not below the formula";
        EXPECT_EQ(F->LabelBootDelay->Left(), F->Label14->Left());
      }
      EXPECT_EQ(Texts->Faults(), "");
    }
  }
}
