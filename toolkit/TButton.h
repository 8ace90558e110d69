#pragma once
#include "TWinControl.h"

namespace Gtk { class Button; }

// A push button; "&" in the caption marks the letter that presses it with Alt.
class TButton : public TWinControl {
public:
  explicit TButton(TComponent* AOwner);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  // Presses the button as a click does.
  void Click();
  // A cancel button is pressed by Escape anywhere in its form that nothing else takes the key.
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  TNotifyEvent OnClick;

protected:
  Gtk::Widget* FontWidget() const override;

private:
  Gtk::Button* FButton;
  std::string FCaption;
  bool FCancel = false;
};
