// Message and file dialogs belong to the main window: transient for it, modal and centred on it,
// on a bare X server and under a window manager alike.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <functional>
#include <gtkmm.h>
#include "TForm.h"
#include "childprocess.h"
#include "mainform_fixture.h"

namespace {
// How far the centre of a dialog may lie from the centre of its window: a window manager puts the
// dialog's frame where GTK asked for its client area, which moves it down by a title bar.
constexpr int kCentreSlack = 32;

struct Placement {
  bool Seen = false;
  bool Modal = false;
  GtkWindow* Parent = nullptr;
  int Dx = 0, Dy = 0;  // dialog centre minus main window centre
};

// The centre of a window's client area on screen.
void CentreOf(GtkWidget* W, int& X, int& Y) {
  int ox = 0, oy = 0;
  gdk_window_get_origin(gtk_widget_get_window(W), &ox, &oy);
  GtkAllocation a;
  gtk_widget_get_allocation(W, &a);
  X = ox + a.width / 2;
  Y = oy + a.height / 2;
}

// Waits for the dialog that the code under test opens to settle on screen, notes where it
// stands, and cancels it.
class PlacementProbe {
public:
  explicit PlacementProbe(Gtk::Window* Main) : FMain(Main) { FSource = g_timeout_add(20, &Poll, this); }
  ~PlacementProbe() { g_source_remove(FSource); }
  const Placement& Seen() const { return FSeen; }

private:
  static gboolean Poll(gpointer Self) {
    auto* me = static_cast<PlacementProbe*>(Self);
    for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
      auto* d = dynamic_cast<Gtk::Dialog*>(w);
      if (!d || !d->get_mapped()) continue;
      if (++me->FTicks < 15) return TRUE;  // a window manager moves it after mapping
      Placement& p = me->FSeen;
      p.Seen = true;
      p.Modal = d->get_modal();
      p.Parent = gtk_window_get_transient_for(GTK_WINDOW(d->gobj()));
      int dx, dy, mx, my;
      CentreOf(GTK_WIDGET(d->gobj()), dx, dy);
      CentreOf(GTK_WIDGET(me->FMain->gobj()), mx, my);
      p.Dx = dx - mx;
      p.Dy = dy - my;
      d->response(dynamic_cast<Gtk::FileChooserDialog*>(d) ? Gtk::RESPONSE_CANCEL : Gtk::RESPONSE_DELETE_EVENT);
      return TRUE;
    }
    return TRUE;
  }
  Gtk::Window* FMain;
  Placement FSeen;
  int FTicks = 0;
  unsigned FSource = 0;
};
}  // namespace

class DialogPlacementTest : public MainFormTest {
protected:
  void SetUp() override {
    MainFormTest::SetUp();
    F->Show();
    for (int i = 0; i < 100 && !F->GtkWindow()->get_mapped(); ++i) PumpEvents(20);
    ASSERT_TRUE(F->GtkWindow()->get_mapped());
    PumpEvents(200);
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
    PlacementProbe probe(F->GtkWindow());
    c.Open(F);
    PumpEvents(20);
    const Placement& p = probe.Seen();
    ASSERT_TRUE(p.Seen);
    EXPECT_TRUE(p.Modal);
    EXPECT_EQ(p.Parent, F->GtkWindow()->gobj());
    EXPECT_LE(std::abs(p.Dx), kCentreSlack) << "dx " << p.Dx;
    EXPECT_LE(std::abs(p.Dy), kCentreSlack) << "dy " << p.Dy;
  }
}

namespace {
}  // namespace

// The same checks on a display of our own with a window manager, which places dialogs itself.
TEST(DialogPlacementUnderWindowManager, DialogsAreCentredOnTheMainWindow) {
  if (getenv("VANDREL_EXPECT_WM")) GTEST_SKIP() << "this is the run under the window manager";
  if (std::system("command -v openbox >/dev/null && command -v Xvfb >/dev/null && command -v xprop >/dev/null"))
    GTEST_SKIP() << "openbox, Xvfb or xprop is not installed";

  Child server;
  const std::string display = StartXvfb(server, "1600x1200");
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";

  Child wm;
  wm.Pid = Spawn({"openbox", "--sm-disable"}, display);
  const std::string ready = "DISPLAY=" + display + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'";
  bool up = false;
  for (int i = 0; i < 600 && !up; ++i) {  // openbox takes long on a busy machine
    up = std::system(ready.c_str()) == 0;
    if (!up) usleep(50 * 1000);
  }
  ASSERT_TRUE(up) << "openbox did not take over the display";

  pid_t run = fork();
  ASSERT_GE(run, 0);
  if (run == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("VANDREL_EXPECT_WM", "1", 1);
    execl("/proc/self/exe", "dialog_placement_test", "--gtest_filter=DialogPlacementTest.*",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(run, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run under openbox failed, status " << status;
}
