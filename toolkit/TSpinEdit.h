#pragma once
#include "TEchoGuard.h"
#include "TWinControl.h"

namespace Gtk { class SpinButton; }

// A number field with up and down arrows. While MaxValue is above MinValue the number is kept
// between them; equal bounds do not restrict it. The user's edits are always reported through
// OnChange; the program's changes of the number only once the main window has been on screen.
// The mouse wheel steps the number only while the field has the keyboard focus.
class TSpinEdit : public TWinControl {
public:
  explicit TSpinEdit(TComponent* AOwner);
  ~TSpinEdit() override;
  int MinValue() const { return FMinValue; }
  void SetMinValue(int Value);
  int MaxValue() const { return FMaxValue; }
  // A maximum below the minimum is raised to the minimum.
  void SetMaxValue(int Value);
  int Value() const { return FValue; }
  void SetValue(int Value);
  TNotifyEvent OnChange;

protected:
  Gtk::Widget* CreateWidget() override;

private:
  int Limited(int Value) const;
  void ShowValue();
  // Hands the bounds and the number to GTK, then reports a changed number by the program's rule.
  void Apply(int OldValue);
  void ValueChanged();
  Gtk::SpinButton* FSpin = nullptr;
  int FMinValue = 0;
  int FMaxValue = 100;
  int FValue = 0;
  TEchoGuard FSetting;
};
