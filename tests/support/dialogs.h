#pragma once
#include <gtkmm.h>
#include <initializer_list>
#include <string>
#include <vector>

// What a modal dialog showed when the test answered it.
struct SeenDialog {
  std::string Title;
  std::string Message;
  int Type = -1;                     // GtkMessageType, -1 for a dialog that is no message dialog
  std::vector<std::string> Buttons;  // button labels in order, mnemonics as GTK shows them
  int Width = 0;                     // the width the dialog asks for, in pixels
};

// Answers the modal dialogs that the code under test opens, in order: a message dialog by response
// id (a TModalResult value, GTK_RESPONSE_DELETE_EVENT to close it, or PressEnter to press the Enter
// key in it as a hurried user does), a file chooser by choosing
// File first when one is given. Dialogs beyond the answers given are closed and recorded too, so a
// test can assert that none appeared.
class DialogAnswerer {
public:
  static constexpr int PressEnter = -1000;
  struct Step {
    Step(int Answer, std::string ChosenFile = {}) : Response(Answer), File(std::move(ChosenFile)) {}
    int Response;
    std::string File;
  };
  DialogAnswerer(std::initializer_list<Step> Steps = {}) : DialogAnswerer(std::vector<Step>(Steps)) {}
  explicit DialogAnswerer(std::vector<Step> Steps);
  ~DialogAnswerer();
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;
  const std::vector<SeenDialog>& Seen() const { return FSeen; }
  std::vector<std::string> Titles() const;

private:
  static int Poll(void* Self);
  void Handle(Gtk::Dialog* D);
  std::vector<Step> FSteps;
  std::vector<SeenDialog> FSeen;
  Step FStep{0};
  bool FActive = false;
  int FTicks = 0, FCheckTicks = 0;
  Gtk::Dialog* FChecking = nullptr;
  sigc::connection FHidden;
  unsigned FSource = 0;
};

// Runs the GTK main loop until the program is idle: no event or source ready, nothing owed by the
// X server, and no timer due before the deadline Milliseconds from now. Returns at the deadline at
// the latest.
void PumpEvents(int Milliseconds = 20);
