/*
 * Keeps the entries in a list whose every edit rebuilds all buttons, then re-applies the chosen
 * index. All buttons share a group with a hidden extra button, whose activation clears the visible
 * ones and stands for index -1. FSetting is held while the code itself changes buttons, so Toggled
 * ignores those changes; only user toggles update ItemIndex and raise OnClick.
 */
#include "TRadioGroup.h"
#include <gtkmm.h>
#include "TApplication.h"

// The entries; every change rebuilds the buttons.
class TRadioGroup::TItemList : public TStrings {
public:
  explicit TItemList(TRadioGroup* AOwner) : FOwner(AOwner) {}
  int Count() const override { return static_cast<int>(FItems.size()); }
  std::string Get(int Index) const override { return FItems.at(Check(Index, Count())); }
  void Put(int Index, const std::string& S) override {
    FItems.at(Check(Index, Count())) = S;
    FOwner->Rebuild();
  }
  void Insert(int Index, const std::string& S) override {
    // The limit is one past the count so Insert may append: with 3 entries index 3 is accepted, 4
    // throws.
    FItems.insert(FItems.begin() + static_cast<long>(Check(Index, Count() + 1)), S);
    FOwner->Rebuild();
  }
  void Delete(int Index) override {
    FItems.erase(FItems.begin() + static_cast<long>(Check(Index, Count())));
    FOwner->Rebuild();
  }
  void Clear() override {
    FItems.clear();
    FOwner->Rebuild();
  }

private:
  static size_t Check(int Index, int Limit) {
    if (Index < 0 || Index >= Limit) throw Exception("List index (" + std::to_string(Index) + ") out of bounds");
    return static_cast<size_t>(Index);
  }
  TRadioGroup* FOwner;
  std::vector<std::string> FItems;
};

TRadioGroup::TRadioGroup(TComponent* AOwner)
    : TWinControl(AOwner),
      FFrame(new Gtk::Frame),
      FTitle(Gtk::manage(new Gtk::Label)),
      FColumn(Gtk::manage(new Gtk::VBox(true, 0))),
      FNone(new Gtk::RadioButton),
      FItems(std::make_unique<TItemList>(this)) {
  FFrame->set_label_widget(*FTitle);
  FTitle->show();
  FFrame->add(*FColumn);
  FColumn->set_border_width(4);
  FColumn->show();
  SetWidget(FFrame);
  SetBounds(Left(), Top(), 185, 105);
}

TRadioGroup::~TRadioGroup() {
  // Held for good, so the toggles raised while removing the buttons are ignored.
  FSetting.HoldForGood();
  OnClick = nullptr;
  // The buttons go now, while their signals still find us ignoring them.
  for (Gtk::RadioButton* b : FButtons) FColumn->remove(*b);
  FButtons.clear();
  // The hidden button is never packed or managed, so it is deleted here.
  delete FNone;
}

void TRadioGroup::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  FTitle->set_text(Value);
}

TStrings& TRadioGroup::Items() { return *FItems; }
const TStrings& TRadioGroup::Items() const { return *FItems; }

void TRadioGroup::SetItemIndex(int Value) {
  if (Value == FItemIndex) return;
  if (Value < -1 || Value >= FItems->Count())
    throw Exception("List index (" + std::to_string(Value) + ") out of bounds");
  FItemIndex = Value;
  ApplyItemIndex();
}

void TRadioGroup::Rebuild() {
  const auto setting = FSetting.Hold();
  for (Gtk::RadioButton* b : FButtons) FColumn->remove(*b);  // managed: removing frees them
  FButtons.clear();
  // New buttons join the hidden button's group.
  Gtk::RadioButton::Group group = FNone->get_group();
  for (int i = 0; i < FItems->Count(); ++i) {
    auto* b = Gtk::manage(new Gtk::RadioButton(group, FItems->Get(i)));
    b->signal_toggled().connect([this, i] { Toggled(i); });
    FColumn->pack_start(*b);
    b->show();
    FButtons.push_back(b);
  }
  // Shrinking below the chosen entry falls back to none: index 3 with 3 entries left becomes -1.
  // The index is not shifted when an earlier entry goes.
  if (FItemIndex >= FItems->Count()) FItemIndex = -1;
  ApplyItemIndex();
}

void TRadioGroup::ApplyItemIndex() {
  const auto setting = FSetting.Hold();
  if (FItemIndex < 0)
    FNone->set_active(true);
  else
    FButtons[static_cast<size_t>(FItemIndex)]->set_active(true);
}

void TRadioGroup::Toggled(int Index) {
  // Toggled fires for the button going off as well as the one going on; only the latter counts.
  if (FSetting.Holding() || !FButtons[static_cast<size_t>(Index)]->get_active()) return;
  FItemIndex = Index;
  if (OnClick) TApplication::Dispatch([this] { OnClick(this); });
}
