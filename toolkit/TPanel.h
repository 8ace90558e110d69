/*
 * Caption and border style are only stored here, while the bevel also reaches the drawn box once
 * the widget exists.
 */
#pragma once
#include "TWinControl.h"

class TPanelBox;

// A plain container with an optional bevel and background colour.
class TPanel : public TWinControl {
public:
  explicit TPanel(TComponent* AOwner);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value) { FCaption = Value; }
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value) { FBorderStyle = Value; }

protected:
  Gtk::Widget* CreateWidget() override;

private:
  std::string FCaption;
  TBevelCut FBevelOuter = bvRaised;
  TBorderStyle FBorderStyle = bsNone;
  // Null until CreateWidget runs; until then SetBevelOuter only stores the value.
  TPanelBox* FPanelBox = nullptr;
};
