#pragma once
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

// Answers the modal dialogs that the code under test opens, in order, by response id
// (a TModalResult value, GTK_RESPONSE_DELETE_EVENT to close it, or PressEnter to press the
// Enter key in it as a hurried user does). Dialogs beyond the answers given are closed and
// recorded too, so a test can assert that none appeared.
class DialogAnswerer {
public:
  static constexpr int PressEnter = -1000;
  explicit DialogAnswerer(std::vector<int> Answers = {});
  ~DialogAnswerer();
  const std::vector<SeenDialog>& Seen() const { return FSeen; }

private:
  static int Poll(void* Self);
  std::vector<int> FAnswers;
  std::vector<SeenDialog> FSeen;
  unsigned FSource = 0;
};

// Runs the GTK main loop for a while so that deferred work (timers, redraws) happens.
void PumpEvents(int Milliseconds = 20);
