#pragma once
#include "TEchoGuard.h"
#include "TWinControl.h"

namespace Gtk { class CheckButton; class Label; }

// A check box with a caption. A change of its state made by the program is reported at once,
// through OnChange, like a click of the user; setting the state it already has reports nothing.
class TCheckBox : public TWinControl {
public:
  explicit TCheckBox(TComponent* AOwner);
  ~TCheckBox() override;
  const std::string& Caption() const { return FCaption; }
  // The box takes the width that its caption needs.
  void SetCaption(const std::string& Value);
  bool Checked() const;
  void SetChecked(bool Value);
  TNotifyEvent OnChange;

protected:
  Gtk::Widget* CreateWidget() override;
  Gtk::Widget* FontWidget() const override;
  void AutoSizeNow() override;
  void FontChanged() override { AdjustWidth(); }

private:
  void Toggled();
  void AdjustWidth();
  Gtk::CheckButton* FButton = nullptr;
  Gtk::Label* FLabel = nullptr;
  std::string FCaption;
  bool FChecked = false;
  TEchoGuard FSetting;
};
