#pragma once
#include <memory>
#include "TControl.h"
#include "TEchoGuard.h"

namespace Gtk { class ToggleButton; class Label; class Image; class Box; class Alignment; }
class TAction;
class TActionLink;

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// A flat tool button. Bound to an action it executes the action when pressed, follows its enabled
// state, shows its caption unless it has one of its own, and shows its picture from the action
// list's images unless it has a glyph of its own. Buttons of one parent with the same GroupIndex
// above 0 form a group: once one is down exactly one stays down; pressing the one that is down
// leaves it down.
class TSpeedButton : public TControl {
public:
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  TAction* Action() const;
  void SetAction(TAction* Value);
  // A picture of the button's own (a picture name as for TImageList), shown at 24 x 24 unless sized.
  const std::string& Glyph() const { return FGlyph; }
  void SetGlyph(const std::string& PictureName, int Width = 24, int Height = 24);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  // Distance of picture and caption from the button's edge; -1 centres them.
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value);
  bool Down() const { return FDown; }
  // Putting a grouped button down releases the others of its group; a button without a group is
  // never down, and a grouped button that is down is released only by another one of its group.
  void SetDown(bool Value);

  TNotifyEvent OnClick;
  // Acts as if the user had pressed the button.
  void Click();

protected:
  Gtk::Widget* FontWidget() const override;

private:
  void ActionChanged(unsigned What, const std::string& OldText);
  void Clicked();
  void ApplyDown();
  void ArrangeContent();
  void ApplyMargin();
  void UpdatePicture();

  Gtk::ToggleButton* FButton;
  Gtk::Alignment* FAlign;
  Gtk::Box* FBox = nullptr;
  Gtk::Label* FLabel;
  Gtk::Image* FImage;
  std::unique_ptr<TActionLink> FLink;
  std::string FCaption, FGlyph;
  int FGlyphWidth = 24, FGlyphHeight = 24;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FGroupIndex = 0;
  bool FDown = false;
  TEchoGuard FSetting;
};
