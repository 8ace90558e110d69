/*
 * Drives the toolkit's application object through a live GTK main loop. Forms come from
 * CreateForm, work is queued on the loop with idle or timeout handlers or with LoopSteps, and the
 * results are checked once Run or ShowModal has returned. Each test gets a fresh TApplication from
 * the fixture, while SetUp titles the global Application "Vandrel", the title the error-report
 * test expects its dialogs to carry. DialogAnswerer scripts the answers to message dialogs, and
 * hand-built GDK events stand in for the user's close box, keys and mouse drags.
 */
#include <gtest/gtest.h>
#include <gtkmm.h>
#include <string>
#include <vector>
#include "Dialogs.h"
#include "TApplication.h"
#include "TApplicationIcon.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TPanel.h"
#include "TScreen.h"
#include "TSplitter.h"
#include "TStatusBar.h"
#include "dialogs.h"
#include "keys.h"

// Form classes at namespace scope: their class names are their plain names.
class TLaidOutForm : public TForm {
public:
  using TForm::TForm;
  // Records in order what the registered layout and its OnCreate did, so the test can see that
  // OnCreate ran only after the layout had built the panel.
  std::vector<std::string> Events;
};

// No layout is registered under this class's name, so CreateForm rejects it while
// RequireDerivedFormResource is set.
class TNoLayoutForm : public TForm {
public:
  using TForm::TForm;
};

class TRenamedForm : public TForm {
public:
  using TForm::TForm;
  // Reports another class's name, so CreateForm looks up the layout registered under "TAboutBox"
  // for it.
  std::string ClassName() const override { return "TAboutBox"; }
};

namespace {
// Delivers a GDK delete event to the form's window, the event the close box raises, so the form's
// close handling runs as for a user's click. The form must be shown first, or get_window has no
// window to give.
void PressCloseBox(TForm& Form) {
  GdkEvent* ev = gdk_event_new(GDK_DELETE);
  // gdk_event_free drops a reference to the event's window, so one is taken here to keep the
  // window's count balanced.
  ev->any.window = GDK_WINDOW(g_object_ref(Form.GtkWindow()->get_window()->gobj()));
  ev->any.send_event = TRUE;
  gtk_main_do_event(ev);
  gdk_event_free(ev);
}

// Makes App the application that the controls report their errors to, for the rest of the scope.
struct TAsGlobal {
  // The destructor restores the saved pointer, so the swap is undone on every exit from the scope,
  // including an early return.
  explicit TAsGlobal(TApplication& App) : Saved(Application) { Application = &App; }
  ~TAsGlobal() { Application = Saved; }
  TApplication* Saved;
};

// TearDown clears RequireDerivedFormResource as well, so a test that set it and then failed cannot
// change how later tests create forms.
class ApplicationTest : public testing::Test {
protected:
  void SetUp() override {
    Application->SetTitle("Vandrel");
    RequireDerivedFormResource = false;
  }
  void TearDown() override {
    Application->SetTitle("");
    RequireDerivedFormResource = false;
  }
  // Forms made through App are owned by it and listed among its components in creation order.
  TApplication App;
};

TEST_F(ApplicationTest, FirstFormIsTheMainFormAndTheLoopEndsWhenItCloses) {
  TForm* first = nullptr;
  TForm* second = nullptr;
  // The first form created becomes the main form; later ones do not replace it.
  App.CreateForm(first);
  App.CreateForm(second);
  EXPECT_EQ(App.MainForm(), first);
  EXPECT_EQ(first->Owner(), &App);
  ASSERT_EQ(App.ComponentCount(), 2);
  EXPECT_EQ(App.Components(1), second);

  std::vector<std::string> log;
  // Each step runs once the loop has done the one before; the last ends a loop that went on. None
  // is left to run after the loop, in a later test.
  sigc::connection next, stop;
  // The step queued here queues the next one only after it has run, so each step sees what the
  // loop did with the one before.
  next = Glib::signal_idle().connect([&] {
    log.push_back(std::string("shown ") + (App.MainFormShown() ? "yes" : "no"));
    second->Show();
    second->Close();  // not the main form: the loop goes on
    // Reassigning next keeps the pending handler reachable, so the disconnect after Run covers
    // whichever step is still queued.
    next = Glib::signal_idle().connect([&] {
      log.push_back(std::string("second visible ") + (second->Visible() ? "yes" : "no"));
      first->Close();
      return false;
    });
    return false;
  });
  // Fallback end: if closing the main form did not end the loop, this terminates it and logs
  // "still running", which makes the log check fail rather than hang.
  stop = Glib::signal_timeout().connect(
      [&] {
        log.push_back("still running");
        App.Terminate();
        return false;
      },
      kPatience);
  // Before Run the main form is not shown yet; the first step's "shown yes" shows that Run did it.
  EXPECT_FALSE(App.MainFormShown());
  App.Run();
  // Both handlers capture locals by reference, so neither may stay connected past this test.
  next.disconnect();
  stop.disconnect();
  EXPECT_EQ(log, (std::vector<std::string>{"shown yes", "second visible no"}));
  EXPECT_TRUE(App.Terminated());
  EXPECT_FALSE(first->GtkWindow()->get_visible());
}

TEST_F(ApplicationTest, LayoutsBuildFormsAndDerivedFormsNeedOne) {
  TApplication::RegisterFormLayout("TLaidOutForm", [](TForm& F) {
    auto& form = static_cast<TLaidOutForm&>(F);
    auto* panel = new TPanel(&form);
    panel->SetName("Panel1");
    panel->SetParent(&form);
    form.SetClientSize(1164, 885);
    form.Events.push_back("layout");
    // Set inside the layout, yet it runs after the layout returns: the panel is found and the log
    // reads "layout" then "create after panel".
    form.OnCreate = [&form](TObject* Sender) {
      EXPECT_EQ(Sender, &form);
      form.Events.push_back(form.FindComponent("Panel1") ? "create after panel" : "create without panel");
    };
  });
  TApplication::RegisterFormLayout("TAboutBox", [](TForm& F) { F.SetCaption("Info über..."); });
  // From here a form class other than TForm needs a registered layout.
  RequireDerivedFormResource = true;

  TLaidOutForm* main = nullptr;
  App.CreateForm(main);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->ClassName(), "TLaidOutForm");
  EXPECT_EQ(main->Events, (std::vector<std::string>{"layout", "create after panel"}));
  EXPECT_EQ(main->ClientWidth(), 1164);
  EXPECT_EQ(main->ClientHeight(), 885);
  EXPECT_EQ(App.MainForm(), main);

  TRenamedForm* about = nullptr;
  // TRenamedForm has no layout of its own; it gets the "TAboutBox" one through its ClassName.
  App.CreateForm(about);
  EXPECT_EQ(about->Caption(), "Info über...");

  // A derived class without a layout is an error; the plain form class is not.
  TNoLayoutForm placeholder(nullptr);
  // Points at a live object so the test can see that a failed CreateForm sets the pointer to null.
  TNoLayoutForm* missing = &placeholder;
  try {
    App.CreateForm(missing);
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Form resource TNoLayoutForm not found");
  }
  EXPECT_EQ(missing, nullptr);
  // Still only main and about: the rejected form is not added to the application's components.
  EXPECT_EQ(App.ComponentCount(), 2);
  TForm* plain = nullptr;
  App.CreateForm(plain);
  EXPECT_NE(plain, nullptr);
  RequireDerivedFormResource = false;
  // With the requirement off, the same class without a layout is created as a bare form.
  App.CreateForm(missing);
  EXPECT_NE(missing, nullptr);
  EXPECT_EQ(App.MainForm(), main);
}

TEST_F(ApplicationTest, ErrorsLeavingHandlersAreReportedAndTheProgramGoesOn) {
  // One OK answer for each of the four reports the test expects.
  DialogAnswerer answers({mrOK, mrOK, mrOK, mrOK});
  TApplication::RegisterFormLayout("TRaisingForm", [](TForm& F) {
    F.OnCreate = [](TObject*) { throw Exception("Datei nicht lesbar"); };
    auto* button = new TButton(&F);
    button->SetName("Button1");
    button->SetParent(&F);
    button->OnClick = [](TObject*) { throw std::runtime_error("Klick fehlgeschlagen"); };
    F.OnCloseQuery = [](TObject*, bool& CanClose) {
      CanClose = true;
      throw Exception("Abfrage fehlgeschlagen");
    };
  });
  // Its ClassName matches the name the layout above is registered under.
  struct TRaisingForm : TForm {
    using TForm::TForm;
    std::string ClassName() const override { return "TRaisingForm"; }
  };
  TRaisingForm* form = nullptr;
  // OnCreate throws, yet CreateForm returns normally and the form is still the main form.
  App.CreateForm(form);  // the creation handler's error is reported; the form exists
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(App.MainForm(), form);

  // Each step once the report of the one before was answered.
  auto reported = [&](size_t N) { return [&answers, N] { return answers.Seen().size() == N; }; };
  bool lastStepRan = false;
  // Every step waits for the previous error's report to be answered; App.Terminate is handed over
  // as the way out of the loop.
  LoopSteps steps(
      {{"the creation error reported", reported(1),
        [&] { static_cast<TButton*>(form->FindComponent("Button1"))->Click(); }},
       {"the click's error reported", reported(2), [&] { form->Close(); }},  // the query fails: the form stays
       {"the close query's error reported", reported(3),
        [&] { Glib::signal_idle().connect_once([] { throw Exception("Roh"); }); }},
       {"the raw error reported", reported(4),
        [&] {
          // Flags that every earlier report was answered in turn.
          lastStepRan = true;
          // With the throwing query gone the close goes through, and closing the main form ends
          // Run.
          form->OnCloseQuery = nullptr;
          form->Close();
        }}},
      [&] { App.Terminate(); });
  App.Run();
  EXPECT_TRUE(lastStepRan);
  ASSERT_EQ(answers.Seen().size(), 4u);
  const char* messages[] = {"Datei nicht lesbar", "Klick fehlgeschlagen", "Abfrage fehlgeschlagen", "Roh"};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(messages[i]);
    EXPECT_EQ(answers.Seen()[i].Message, messages[i]);
    EXPECT_EQ(answers.Seen()[i].Type, GTK_MESSAGE_ERROR);
    // Each report is an error dialog titled with the global Application's title set in SetUp.
    EXPECT_EQ(answers.Seen()[i].Title, "Vandrel");
  }
}

// The report's second button ends the program through the main form's close, so that the close
// query can still keep unsaved work; where the query itself fails, a second Abort ends the loop.
TEST_F(ApplicationTest, AbortInTheErrorReportEndsThroughTheCloseQuery) {
  {
    // A separate application with no forms: Abort has no main form to close, so it terminates at
    // once.
    TApplication early;
    DialogAnswerer answers({mrAbort});
    early.HandleException(Exception("vor dem Fenster"));  // no main form yet: nothing to ask
    EXPECT_EQ(answers.Seen().size(), 1u);
    EXPECT_TRUE(early.Terminated());
  }
  // The button's click error is reported to App, whose main form the Abort answer then tries to
  // close.
  TAsGlobal global(App);
  TForm* form = nullptr;
  App.CreateForm(form);
  enum { Keep, Fail, Allow } query = Keep;
  int asked = 0;
  form->OnCloseQuery = [&](TObject*, bool& CanClose) {
    ++asked;
    if (query == Fail) throw Exception("Abfrage fehlgeschlagen");
    CanClose = query == Allow;
  };
  auto* button = new TButton(form);
  button->SetParent(form);
  button->OnClick = [](TObject*) { throw Exception("Datei nicht lesbar"); };
  form->Show();
  // The form must be on screen and settled before clicks and closes are sent to it.
  ASSERT_TRUE(WaitUntilStill(*form->GtkWindow()));

  // Answers lists one dialog answer per report, in order; Asked is how often the close query
  // should run; Ends is whether App ends up terminated.
  struct Case { decltype(query) Query; std::vector<int> Answers; int Asked; bool Ends; };
  // Third case: Abort runs the query, the query throws, that second report is answered OK and the
  // form stays. Fourth: the second report is answered Abort as well, which terminates.
  const Case cases[] = {
      {Keep, {mrOK}, 0, false},              // going on asks nothing
      {Keep, {mrAbort}, 1, false},           // the query keeps the form: back to it
      {Fail, {mrAbort, mrOK}, 1, false},     // the query's own error, gone on from
      {Fail, {mrAbort, mrAbort}, 1, true},   // ... or ended from
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Asked) + (c.Ends ? " ends" : " stays"));
    asked = 0;
    query = c.Query;
    std::vector<DialogAnswerer::Step> steps(c.Answers.begin(), c.Answers.end());
    DialogAnswerer answers(steps);
    button->Click();
    ASSERT_TRUE(WaitUntil("every report answered", [&] { return answers.Seen().size() >= c.Answers.size(); }));
    ASSERT_TRUE(WaitUntilHandled());
    EXPECT_EQ(answers.Seen().size(), c.Answers.size());
    EXPECT_EQ(asked, c.Asked);
    EXPECT_EQ(App.Terminated(), c.Ends);
    // Even in the ending case the form is not hidden: the loop is ended without closing it.
    EXPECT_TRUE(form->GtkWindow()->get_visible());
    // Once terminated, later cases would run against an ended application, so the test stops.
    if (c.Ends) return;
  }
}

// The report's Abort with a query that lets the form go closes it like the close box.
TEST_F(ApplicationTest, AbortInTheErrorReportClosesAFormThatMayClose) {
  TForm* form = nullptr;
  App.CreateForm(form);
  int asked = 0;
  form->OnCloseQuery = [&](TObject*, bool& CanClose) {
    ++asked;
    CanClose = true;
  };
  form->Show();
  ASSERT_TRUE(WaitUntilStill(*form->GtkWindow()));
  DialogAnswerer answers({mrAbort});
  App.SetTitle("Vandrel");
  // Called directly rather than from a handler; the Abort answer must still go through the close
  // query.
  App.HandleException(Exception("Datei nicht lesbar"));
  ASSERT_TRUE(WaitUntil("the form closed", [&] { return !form->GtkWindow()->get_visible(); }));
  ASSERT_TRUE(WaitUntilHandled());
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_EQ(answers.Seen()[0].Type, GTK_MESSAGE_ERROR);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(form->GtkWindow()->get_visible());
  // The main form closed through the query, which ends the application.
  EXPECT_TRUE(App.Terminated());
}

// Close and the close box both ask OnCloseQuery; while it refuses, the form stays and the
// application runs on.
TEST_F(ApplicationTest, CloseQueryGuardsCloseAndTheCloseBox) {
  TForm* form = nullptr;
  App.CreateForm(form);
  bool allow = false;
  int asked = 0;
  form->OnCloseQuery = [&](TObject* Sender, bool& CanClose) {
    EXPECT_EQ(Sender, form);
    ++asked;
    CanClose = allow;
  };
  form->Show();
  ASSERT_TRUE(WaitUntilStill(*form->GtkWindow()));
  form->Close();
  PressCloseBox(*form);
  ASSERT_TRUE(WaitUntil("both closes asked about", [&] { return asked >= 2; }));
  ASSERT_TRUE(WaitUntilHandled());
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(form->GtkWindow()->get_visible());
  EXPECT_FALSE(App.Terminated());

  allow = true;
  PressCloseBox(*form);
  ASSERT_TRUE(WaitUntil("the form closed", [&] { return !form->GtkWindow()->get_visible(); }));
  ASSERT_TRUE(WaitUntilHandled());
  EXPECT_EQ(asked, 3);
  EXPECT_FALSE(form->GtkWindow()->get_visible());
  EXPECT_TRUE(App.Terminated());  // the main form closed: Run would return at once
  // Already terminated, so Run must return without waiting for anything.
  App.Run();
}

TEST_F(ApplicationTest, ModalDialogFormWithButtonAndIcon) {
  // A fixed-border dialog centred on the main form, with a button that closes it and an image.
  TApplication::RegisterFormLayout("TAboutBox", [](TForm& F) {
    F.SetCaption("Info über...");
    F.SetBorderStyle(bsDialog);
    F.SetPosition(poMainFormCenter);
    F.SetClientSize(546, 276);
    auto* button = new TButton(&F);
    button->SetName("Button1");
    button->SetCaption("Ok");
    button->SetBounds(235, 215, 94, 31);
    button->SetParent(&F);
    // Closes without setting ModalResult; the first ShowModal below is expected to give mrCancel
    // for that.
    button->OnClick = [&F](TObject*) { F.Close(); };
    auto* image = new TImage(&F);
    image->SetName("Image1");
    image->SetBounds(420, 15, 113, 113);
    image->SetCenter(true);
    image->SetProportional(true);
    image->SetParent(&F);
  });
  TForm* main = nullptr;
  TRenamedForm* about = nullptr;
  App.CreateForm(main);
  App.CreateForm(about);
  main->SetBounds(430, 58, 1164, 885);
  main->Show();
  ASSERT_TRUE(WaitUntilStill(*main->GtkWindow()));
  auto* image = static_cast<TImage*>(about->FindComponent("Image1"));
  image->SetPictureFromApplicationIcon();

  // The picture is a copy of the icon, shrunk into the control with its proportions kept.
  EXPECT_EQ(image->PictureWidth(), TApplicationIcon::Size);
  // The icon shrunk into the 113 by 113 control keeps its proportions, so it fills it square.
  auto shown = static_cast<Gtk::Image*>(image->EnsureWidget())->get_pixbuf();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->get_width(), 113);
  EXPECT_EQ(shown->get_height(), 113);
  // A different pixbuf from the shared icon: the control holds its own copy.
  EXPECT_NE(shown, TApplicationIcon::Pixbuf());
  EXPECT_TRUE(shown->get_has_alpha());
  // In a pixbuf with alpha the fourth byte is the first pixel's alpha, here the top-left corner.
  EXPECT_EQ(shown->get_pixels()[3], 0);  // the corner lets the background through

  int sizeW = 0, sizeH = 0, x = 0, y = 0, mx = 0, my = 0, mw = 0, mh = 0;
  bool resizable = true;
  Gtk::Allocation client;
  int runs = 0;
  // Records the dialog's and the main form's geometry while the dialog is up, then clicks its OK
  // button to close it.
  auto press = [&] {
    ++runs;
    about->GtkWindow()->get_size(sizeW, sizeH);
    about->GtkWindow()->get_position(x, y);
    main->GtkWindow()->get_position(mx, my);
    main->GtkWindow()->get_size(mw, mh);
    resizable = about->GtkWindow()->get_resizable();
    client = about->GtkWindow()->get_child()->get_allocation();
    static_cast<Gtk::Button*>(static_cast<TButton*>(about->FindComponent("Button1"))->EnsureWidget())->clicked();
  };
  auto onScreen = [&] { return AtRest(*about->GtkWindow()); };
  auto end = [&] { about->SetModalResult(mrAbort); };
  {
    LoopSteps steps({{"the about box on screen, at rest", onScreen(), press}}, end);
    // The button's Close without a result gives mrCancel.
    EXPECT_EQ(about->ShowModal(), mrCancel);
  }
  EXPECT_FALSE(about->GtkWindow()->get_visible());
  EXPECT_FALSE(resizable);
  EXPECT_EQ(client.get_width(), 546);
  EXPECT_EQ(client.get_height(), 276);
  // The dialog's centre must be within 2 pixels of the main form's; the halving can round each
  // way.
  EXPECT_NEAR(x + sizeW / 2, mx + mw / 2, 2);
  EXPECT_NEAR(y + sizeH / 2, my + mh / 2, 2);
  EXPECT_FALSE(App.Terminated());  // a dialog closing leaves the loop alone

  // Shown again, it ends with the result set.
  LoopSteps steps({{"the about box on screen again", onScreen(), [&] { about->SetModalResult(mrOK); }}}, end);
  EXPECT_EQ(about->ShowModal(), mrOK);
  EXPECT_EQ(runs, 1);
}

TEST_F(ApplicationTest, EscapePressesTheFormsCancelButtonWhileItCanBePressed) {
  TForm form(nullptr);
  form.SetClientSize(300, 120);
  int cancelled = 0, other = 0;
  // Each button counts its own clicks, so an Escape that clicked the wrong one would show in
  // other.
  auto button = [&form](int Left, int& Clicks) {
    auto* b = new TButton(&form);
    b->SetBounds(Left, 40, 90, 30);
    b->SetParent(&form);
    b->OnClick = [&Clicks](TObject*) { ++Clicks; };
    return b;
  };
  TButton* cancel = button(20, cancelled);
  button(150, other);
  form.Show();
  ASSERT_TRUE(WaitUntilStill(*form.GtkWindow()));
  struct Case {
    const char* What;
    bool Cancel, Visible, Enabled;
    guint State;
    int Clicks;
  };
  // Only the first case clicks: a visible, enabled cancel button and a plain Escape. Ctrl held, no
  // cancel button, hidden or disabled each leave it unclicked.
  const Case cases[] = {
      {"cancel button", true, true, true, 0, 1},
      {"with Ctrl", true, true, true, GDK_CONTROL_MASK, 0},
      {"no cancel button", false, true, true, 0, 0},
      {"hidden", true, false, true, 0, 0},
      {"disabled", true, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    cancel->SetCancel(c.Cancel);
    cancel->SetVisible(c.Visible);
    cancel->SetEnabled(c.Enabled);
    cancelled = other = 0;
    SendKey(*form.GtkWindow(), GDK_KEY_Escape, c.State);
    // For zero expected clicks this holds at once; WaitUntilHandled then lets pending events run,
    // so a stray click would still be counted.
    ASSERT_TRUE(WaitUntil("the click", [&] { return cancelled >= c.Clicks; }));
    ASSERT_TRUE(WaitUntilHandled());
    EXPECT_EQ(cancelled, c.Clicks);
    EXPECT_EQ(other, 0);
  }
}

TEST_F(ApplicationTest, MenuBarSitsAboveAClientAreaOfTheSizeAsked) {
  TForm form(nullptr);
  form.SetClientSize(1164, 885);
  // The same height as the client size, yet the client area stays 885 tall below the menu bar: the
  // window grows by the bar's height.
  form.SetBounds(430, 58, 1164, 885);
  auto* panel = new TPanel(&form);
  panel->SetAlign(alClient);
  panel->SetParent(&form);
  Gtk::MenuBar bar;
  Gtk::MenuItem item("_Datei", true);
  bar.append(item);
  item.show();
  form.AttachMenuBar(&bar);
  form.SetCaption("Vandrel - neue config.txt");
  form.Show();
  ASSERT_TRUE(WaitUntilStill(*form.GtkWindow()));
  EXPECT_EQ(form.GtkWindow()->get_title(), "Vandrel - neue config.txt");
  EXPECT_EQ(form.ClientWidth(), 1164);
  EXPECT_EQ(form.ClientHeight(), 885);
  EXPECT_EQ(panel->Height(), 885);
  Gtk::Allocation menu = bar.get_allocation(), client = panel->EnsureWidget()->get_allocation();
  EXPECT_GT(menu.get_height(), 0);
  // The client area starts right below the menu bar, with nothing between them.
  EXPECT_EQ(client.get_y(), menu.get_y() + menu.get_height());
  EXPECT_EQ(client.get_height(), 885);

  // The user makes the window smaller: the client area follows.
  form.GtkWindow()->resize(900, 600 + menu.get_height());
  ASSERT_TRUE(WaitUntil("the client area laid out at the new size", [&] {
    const Gtk::Allocation a = panel->EnsureWidget()->get_allocation();
    return a.get_width() == 900 && a.get_height() == 600;
  }));
  ASSERT_TRUE(WaitUntilHandled());
  EXPECT_EQ(form.ClientWidth(), 900);
  EXPECT_EQ(form.ClientHeight(), 600);
  EXPECT_EQ(panel->Width(), 900);
}

TEST_F(ApplicationTest, BusyCursorCoversTheShownWindows) {
  TForm form(nullptr);
  form.Show();
  ASSERT_TRUE(WaitUntilStill(*form.GtkWindow()));
  auto cursorType = [&]() -> int {
    GdkCursor* c = gdk_window_get_cursor(form.GtkWindow()->get_window()->gobj());
    return c ? gdk_cursor_get_cursor_type(c) : -1;
  };
  Screen->SetCursor(crHourGlass);
  EXPECT_EQ(Screen->Cursor(), crHourGlass);
  EXPECT_EQ(cursorType(), GDK_WATCH);
  Screen->SetCursor(crDefault);
  // crDefault clears the window's cursor; the lambda gives -1 when none is set.
  EXPECT_EQ(cursorType(), -1);
}

TEST_F(ApplicationTest, SplitterDragResizesTheControlBeforeItAndStatusBarSitsBelow) {
  TForm form(nullptr);
  form.SetClientSize(800, 500);
  auto* status = new TStatusBar(&form);
  status->SetParent(&form);
  auto* left = new TPanel(&form);
  left->SetBounds(0, 0, 266, 100);
  left->SetAlign(alLeft);
  left->SetParent(&form);
  auto* splitter = new TSplitter(&form);
  // Asked for 300, the splitter still lands right after the left panel: 266, 8 wide, so the client
  // panel starts at 274.
  splitter->SetLeft(300);
  splitter->SetParent(&form);
  auto* rest = new TPanel(&form);
  rest->SetAlign(alClient);
  rest->SetParent(&form);
  form.Show();
  ASSERT_TRUE(WaitUntilStill(*form.GtkWindow()));
  // The status bar takes 23 pixels at the bottom of the 500-high client area.
  EXPECT_EQ(status->Height(), 23);
  EXPECT_EQ(status->Top(), 500 - 23);
  EXPECT_EQ(splitter->Width(), 8);
  EXPECT_EQ(splitter->Left(), 266);
  EXPECT_EQ(rest->Left(), 274);

  GtkWidget* w = splitter->EnsureWidget()->gobj();
  auto send = [&](GdkEventType type, double xRoot) {
    GdkEvent* ev = gdk_event_new(type);
    if (type == GDK_MOTION_NOTIFY) {
      // gdk_event_free drops a reference to the event's window, so one is taken for each event.
      ev->motion.window = GDK_WINDOW(g_object_ref(w->window));
      ev->motion.x_root = xRoot;
      ev->motion.state = GDK_BUTTON1_MASK;
    } else {
      ev->button.window = GDK_WINDOW(g_object_ref(w->window));
      ev->button.button = 1;
      ev->button.x_root = xRoot;
    }
    // gtk_widget_event delivers straight to the splitter, so the checks after the last send need
    // no waiting.
    gtk_widget_event(w, ev);
    gdk_event_free(ev);
  };
  // Moves are measured from the press at 500, not summed: 460 then 540 end 40 to the right, so the
  // left panel grows from 266 to 306 and the rest starts at 306 + 8 = 314.
  send(GDK_BUTTON_PRESS, 500);
  send(GDK_MOTION_NOTIFY, 460);
  send(GDK_MOTION_NOTIFY, 540);
  send(GDK_BUTTON_RELEASE, 540);
  EXPECT_EQ(left->Width(), 306);
  EXPECT_EQ(splitter->Left(), 306);
  EXPECT_EQ(rest->Left(), 314);
  EXPECT_EQ(rest->Width(), 800 - 314);
  // Motion after the release must not move anything.
  send(GDK_MOTION_NOTIFY, 700);  // released: no more dragging
  EXPECT_EQ(left->Width(), 306);
}
}  // namespace
