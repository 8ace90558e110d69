#pragma once
#include <memory>
#include <vector>
#include "TEchoGuard.h"
#include "TStrings.h"
#include "TWinControl.h"

namespace Gtk { class Frame; class Label; class VBox; class RadioButton; }

// A framed group of radio buttons in one column, one per entry of Items. Only the user's picks
// are reported, through OnClick.
class TRadioGroup : public TWinControl {
public:
  explicit TRadioGroup(TComponent* AOwner);
  ~TRadioGroup() override;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  TStrings& Items();
  const TStrings& Items() const;
  // The chosen entry, -1 for none.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  TNotifyEvent OnClick;

private:
  class TItemList;
  void Rebuild();
  void ApplyItemIndex();
  void Toggled(int Index);

  Gtk::Frame* FFrame;
  Gtk::Label* FTitle;
  Gtk::VBox* FColumn;
  Gtk::RadioButton* FNone;  // stays hidden; active while no entry is chosen
  std::vector<Gtk::RadioButton*> FButtons;
  std::unique_ptr<TItemList> FItems;
  std::string FCaption;
  int FItemIndex = -1;
  TEchoGuard FSetting;
};
