#pragma once
#include "TEchoGuard.h"
#include "TWinControl.h"

namespace Gtk { class Entry; }

// A one-line text field: its text never holds a line break, and of a text with one, set, pasted or
// dropped, it keeps the first line. Every change of its text is reported through OnChange at once,
// whether the user typed it or the program set it; setting the text it already holds reports nothing.
class TEdit : public TWinControl {
public:
  explicit TEdit(TComponent* AOwner);
  ~TEdit() override;
  std::string Text() const;
  void SetText(const std::string& Value);
  TNotifyEvent OnChange;

protected:
  Gtk::Widget* CreateWidget() override;

private:
  void Changed();
  Gtk::Entry* FEntry = nullptr;
  std::string FText;  // the text last reported, so that GTK's repeated signals report one change once
  TEchoGuard FSetting;
};
