/*
 * Keeps an integer value with optional bounds and mirrors it into a GTK spin button made when the
 * widget is first needed. The program's setters clamp through Limited, then Apply pushes bounds
 * and value to the button while FSetting is held, and reports OnChange only once the main form has
 * been shown. The button's value-changed signal comes back to ValueChanged, which ignores these
 * echoes and reports the user's own edits.
 */
#include "TSpinEdit.h"
#include <gtkmm.h>
#include <climits>
#include "GtkWheel.h"
#include "TApplication.h"

namespace {
constexpr int SpinEditHeight = 28;
}

TSpinEdit::TSpinEdit(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(Left(), Top(), 50, SpinEditHeight); }

Gtk::Widget* TSpinEdit::CreateWidget() {
  FSpin = new Gtk::SpinButton(0.0, 0);
  FSpin->set_numeric(true);
  FSpin->set_increments(1, 10);
  FSpin->signal_value_changed().connect([this] { ValueChanged(); });
  WheelStepsOnlyWithFocus(*FSpin);
  ShowValue();
  return FSpin;
}

TSpinEdit::~TSpinEdit() {
  // ValueChanged returns while the guard holds, so signals raised during teardown report nothing.
  FSetting.HoldForGood();
  OnChange = nullptr;
}

int TSpinEdit::Limited(int Value) const {
  // Bounds that are equal, or a maximum below the minimum, leave the value unrestricted.
  if (FMaxValue <= FMinValue) return Value;
  if (Value < FMinValue) return FMinValue;
  if (Value > FMaxValue) return FMaxValue;
  return Value;
}

void TSpinEdit::SetMinValue(int Value) {
  if (Value == FMinValue) return;
  int old = FValue;
  FMinValue = Value;
  // Raising the minimum to 150 while the maximum is 100 makes both 150, and Limited then leaves
  // FValue as it was.
  if (FMaxValue < FMinValue) FMaxValue = FMinValue;
  FValue = Limited(FValue);
  Apply(old);
}

void TSpinEdit::SetMaxValue(int Value) {
  if (Value < FMinValue) Value = FMinValue;
  if (Value == FMaxValue) return;
  int old = FValue;
  FMaxValue = Value;
  FValue = Limited(FValue);
  Apply(old);
}

void TSpinEdit::SetValue(int Value) {
  int old = FValue;
  FValue = Limited(Value);
  // An unchanged value returns before touching the widget.
  if (FValue == old) return;
  Apply(old);
}

void TSpinEdit::ShowValue() {
  if (!FSpin) return;
  // Held while the range and value are set, so the value-changed signals these calls raise are
  // dropped by ValueChanged.
  const auto setting = FSetting.Hold();
  // GTK always clamps; equal bounds mean no bounds at all here.
  if (FMaxValue > FMinValue)
    FSpin->set_range(FMinValue, FMaxValue);
  else
    FSpin->set_range(INT_MIN, INT_MAX);
  FSpin->set_value(FValue);
}

void TSpinEdit::Apply(int OldValue) {
  ShowValue();
  // Application may be null, for example before the application object exists.
  if (FValue != OldValue && Application && Application->MainFormShown() && OnChange) OnChange(this);
}

void TSpinEdit::ValueChanged() {
  if (FSetting.Holding()) return;
  int now = FSpin->get_value_as_int();
  if (now == FValue) return;
  FValue = now;
  if (OnChange) OnChange(this);
}
