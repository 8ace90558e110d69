#pragma once
#include <gtest/gtest.h>
#include <gtkmm.h>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// What a modal dialog showed when the test answered it.
struct SeenDialog {
  std::string Title;
  std::string Message;
  int Type = -1;                     // GtkMessageType, -1 for a dialog that is no message dialog
  std::vector<std::string> Buttons;  // button labels in order, mnemonics as GTK shows them
  int Width = 0;                     // the width the dialog asks for, in pixels
  // The texts shown outside the buttons, in order, none empty, and whether the user can select each.
  std::vector<std::pair<std::string, bool>> Labels;
  bool Modal = false;
  GtkWindow* Parent = nullptr;  // the window it is transient for
  int Dx = 0, Dy = 0;           // the centre of its client area minus that of Parent's, on screen
  // A file chooser's: its action (GtkFileChooserAction, -1 for no chooser), the names of its filters,
  // the file it named when it came up, and whether it asks before it replaces a file.
  int Action = -1;
  std::vector<std::string> Filters;
  std::string FileName;
  bool AsksToOverwrite = false;
  bool Again = false;  // the chooser seen before, still open after the question it asked was declined
};

// Answers the modal dialogs that the code under test opens, in order, once each stands still on
// screen: a message dialog by response id (a TModalResult value, GTK_RESPONSE_DELETE_EVENT to close
// it, or PressEnter to press the Enter key in it as a hurried user does), a file chooser by choosing
// File first when one is given (or, in a save dialog, typing Typed into the folder it proposes).
// Dialogs beyond the answers given are closed and recorded too, so a test can assert that none
// appeared. A dialog that does not come to rest within kPatience, or a chooser that does not take
// the chosen file or give its answer, fails the test and is closed unanswered.
class DialogAnswerer {
public:
  static constexpr int PressEnter = -1000;
  struct Step {
    Step(int Answer, std::string ChosenFile = {}, std::string TypedName = {})
        : Response(Answer), File(std::move(ChosenFile)), Typed(std::move(TypedName)) {}
    int Response;
    std::string File;   // the file the chooser must have chosen before it is answered
    std::string Typed;  // what the user types into a save dialog's name field, File being the result
  };
  DialogAnswerer(std::initializer_list<Step> Steps = {}) : DialogAnswerer(std::vector<Step>(Steps)) {}
  explicit DialogAnswerer(std::vector<Step> Steps);
  ~DialogAnswerer();
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;
  const std::vector<SeenDialog>& Seen() const { return FSeen; }
  std::vector<std::string> Titles() const;
  // Look is shown each dialog when it is noted, for what SeenDialog does not hold.
  void WhenSeen(std::function<void(Gtk::Dialog&)> Look) { FLook = std::move(Look); }

private:
  static int Poll(void* Self);
  void Handle(Gtk::Dialog* D);
  bool Settled(Gtk::Dialog* D);
  void Answer(Gtk::Dialog* D);
  void GiveUp(Gtk::Dialog* D, const std::string& What);
  void Choose(Gtk::FileChooserDialog& Chooser);
  void Forget();
  std::vector<Step> FSteps;
  std::vector<SeenDialog> FSeen;
  std::function<void(Gtk::Dialog&)> FLook;
  Step FStep{0};
  bool FActive = false;   // noted; its chooser still takes the chosen file
  gint64 FSince = 0;      // when the dialog in hand was noted or answered
  Gtk::Dialog* FWatched = nullptr;  // the dialog that has still to stand still, since FWatchedSince
  gint64 FWatchedSince = 0;
  std::vector<int> FLastPlace;
  int FStill = 0;
  Gtk::Dialog* FChecking = nullptr;  // a chooser answered that may check the name and ask first
  GObject* FCheckingObject = nullptr;  // its object, cleared when it is gone
  bool FDeclined = false;            // it asked a question since, and the answer was no
  bool FClosing = false;             // its answer went through
  bool FAgain = false;               // the dialog in hand is FChecking, seen again
  sigc::connection FHidden, FResponded;
  unsigned FSource = 0;
};

// How long a test waits for what it needs before it fails: enough for a sanitized build on a
// machine busy with other work. Only a test that fails waits this long.
constexpr int kPatience = 60000;

// Runs the GTK main loop until Condition holds, for Milliseconds at the most; whether it holds.
bool WaitUntil(const std::function<bool()>& Condition, int Milliseconds = kPatience);

// The same for an assertion, which then says what it waited for:
//   ASSERT_TRUE(WaitUntil("the dialog on screen", [&] { return ...; }));
testing::AssertionResult WaitUntil(const std::string& What, const std::function<bool()>& Condition,
                                   int Milliseconds = kPatience);

// A condition that holds once the window is on screen and has kept its place and size for two
// looks a slice apart, as it does once a window manager has placed it.
std::function<bool()> AtRest(Gtk::Window& W);
// Waits for that, for Milliseconds at the most.
testing::AssertionResult WaitUntilStill(Gtk::Window& W, int Milliseconds = kPatience);

// Work for the event loop while the test waits in a loop of the program's own (its Run, a modal
// dialog's): each step runs once the one before has run and its condition holds. A condition that
// does not come within kPatience fails the test, saying what it waited for, and GiveUp is run to
// end that loop.
class LoopSteps {
public:
  struct Step {
    std::string Awaits;  // what Ready stands for, as the failure names it
    std::function<bool()> Ready;
    std::function<void()> Work;
  };
  LoopSteps(std::vector<Step> Steps, std::function<void()> GiveUp);
  ~LoopSteps() { FPoll.disconnect(); }
  LoopSteps(const LoopSteps&) = delete;
  LoopSteps& operator=(const LoopSteps&) = delete;
  bool Done() const { return FNext == FSteps.size(); }

private:
  bool Look();
  std::vector<Step> FSteps;
  std::function<void()> FGiveUp;
  size_t FNext = 0;
  gint64 FSince = 0;  // when the step in turn began to wait
  sigc::connection FPoll;
};

// Waits until the program has handled what was due: a timer of Milliseconds started now has fired,
// and after it the loop has gone idle with no event owed by the X server. Timers run in the order
// in which they fall due, and idle handlers before a lower one: whatever the program (or GTK's
// layout and drawing) had set to run by then has run. The sign a test waits for before it shows
// that nothing more happens, or reads what GTK laid out or drew.
testing::AssertionResult WaitUntilHandled(int Milliseconds = 10);

// The labels inside W, W included, depth first.
std::vector<Gtk::Label*> LabelsIn(Gtk::Widget& W);
