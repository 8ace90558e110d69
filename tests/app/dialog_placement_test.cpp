// Message and file dialogs belong to the main window: transient for it, modal and centred on it,
// on a bare X server and under a window manager alike.
#include <cstdlib>
#include <functional>
#include <gtkmm.h>
#include "TForm.h"
#include "mainform_fixture.h"
#include "openbox.h"

namespace {
// How far the centre of a dialog may lie from the centre of its window: a window manager puts the
// dialog's frame where GTK asked for its client area, which moves it down by a title bar.
constexpr int kCentreSlack = 32;
}  // namespace

class DialogPlacementTest : public MainFormTest {
protected:
  void SetUp() override {
    MainFormTest::SetUp();
    F->Show();
    ASSERT_TRUE(WaitUntilStill(*F->GtkWindow(), kPatience)) << "waited for the window to stand on screen";
  }
};

TEST_F(DialogPlacementTest, DialogsAreCentredOnTheMainWindow) {
  if (getenv("VANDREL_EXPECT_WM")) {
    ASSERT_EQ(std::system("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"), 0)
        << "no window manager runs";
  }
  struct Case {
    const char* What;
    std::function<void(TMainForm*)> Open;
  };
  const Case cases[] = {
      {"information without a help page",
       [](TMainForm* M) {
         M->ShowPage("USB");
         M->ActionHelpExecute(nullptr);
       }},
      {"question before a new text", [](TMainForm* M) { M->ActionNewConfigExecute(nullptr); }},
      {"file-open dialog", [](TMainForm* M) { M->ActionOpenConfigExecute(nullptr); }},
      {"file-save dialog", [](TMainForm* M) { M->ActionSaveConfigAsExecute(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    DialogAnswerer probe;  // closes it once it stands still
    c.Open(F);
    ASSERT_EQ(probe.Seen().size(), 1u);
    const SeenDialog& p = probe.Seen().front();
    EXPECT_TRUE(p.Modal);
    EXPECT_EQ(p.Parent, F->GtkWindow()->gobj());
    EXPECT_LE(std::abs(p.Dx), kCentreSlack) << "dx " << p.Dx;
    EXPECT_LE(std::abs(p.Dy), kCentreSlack) << "dy " << p.Dy;
  }
}

// The same checks on a display of our own with a window manager, which places dialogs itself.
TEST(DialogPlacementUnderWindowManager, DialogsAreCentredOnTheMainWindow) {
  if (getenv("VANDREL_EXPECT_WM")) GTEST_SKIP() << "this is the run under the window manager";
  if (!OpenboxInstalled()) GTEST_SKIP() << "openbox, Xvfb or xprop is not installed";
  Child server;
  const std::string display = StartXvfb(server, "1600x1200");
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  Child wm;
  ASSERT_TRUE(StartOpenbox(wm, display)) << "openbox did not take over the display";
  EXPECT_TRUE(RunAgainOn(display, "DialogPlacementTest.*", {{"VANDREL_EXPECT_WM", "1"}})) << "the run under openbox failed";
}
