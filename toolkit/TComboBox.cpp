#include "TComboBox.h"
#include <gtkmm.h>
#include "GtkWheel.h"

namespace {
constexpr int ComboBoxHeight = 28;
}

// The drop-down's texts and selection as the program sees them. The GTK rows follow in one go once
// the program's work is done (before GTK lays out or draws), and not at all when the list ends as
// the rows already are: filling a shown drop-down row by row costs a menu update per row.
// Changing them is the program's doing, so GTK's selection signals that follow are not reported.
class TComboBox::TItemList : public TStrings {
public:
  explicit TItemList(TComboBox* AOwner) : FOwner(AOwner) { FColumns.add(FText); }
  ~TItemList() override { FIdle.disconnect(); }

  // The drop-down's widget is made: it gets the rows and the selection as they stand.
  void Show() {
    FIdle.disconnect();
    FPending = false;
    FStore = Gtk::ListStore::create(FColumns);
    for (const std::string& s : FItems) (*FStore->append())[FText] = s;
    FApplied = FItems;
    FOwner->FCombo->set_model(FStore);
    // A text column shows the rows as plain text, never as markup.
    FOwner->FCombo->pack_start(FText);
    if (FActive >= 0) FOwner->FCombo->set_active(FActive);
  }

  int Count() const override { return static_cast<int>(FItems.size()); }
  std::string Get(int Index) const override {
    Check(Index, Count());
    return FItems[static_cast<size_t>(Index)];
  }
  void Put(int Index, const std::string& S) override {
    Check(Index, Count());
    FItems[static_cast<size_t>(Index)] = S;
    Changed();
  }
  void Insert(int Index, const std::string& S) override {
    Check(Index, Count() + 1);
    FItems.insert(FItems.begin() + Index, S);
    if (FActive >= Index) ++FActive;
    Changed();
  }
  void Delete(int Index) override {
    Check(Index, Count());
    FItems.erase(FItems.begin() + Index);
    // A removed selected row leaves nothing selected, as GTK does.
    if (FActive == Index)
      FActive = -1;
    else if (FActive > Index)
      --FActive;
    Changed();
  }
  void Clear() override {
    FItems.clear();
    FActive = -1;
    Changed();
  }

  int Active() const { return FActive; }
  void SetActive(int Value) {
    FActive = Value;
    Changed();
  }
  // The user picked a row of what GTK shows.
  void Picked(int Row) {
    if (!FPending) FActive = Row;
  }
  bool Pending() const { return FPending; }

  // Brings the GTK rows and selection to the program's.
  void Apply() {
    FIdle.disconnect();
    if (!FPending) return;
    FPending = false;
    const auto setting = FOwner->FSetting.Hold();
    if (FItems != FApplied) {
      Glib::RefPtr<Gtk::ListStore> store = Gtk::ListStore::create(FColumns);
      for (const std::string& s : FItems) (*store->append())[FText] = s;
      FOwner->FCombo->set_model(store);
      FStore = store;
      FApplied = FItems;
    }
    if (FOwner->FCombo->get_active_row_number() != FActive) {
      if (FActive < 0)
        FOwner->FCombo->unset_active();
      else
        FOwner->FCombo->set_active(FActive);
    }
  }

private:
  static void Check(int Index, int Limit) {
    if (Index < 0 || Index >= Limit) throw Exception("List index (" + std::to_string(Index) + ") out of bounds");
  }
  void Changed() {
    if (FPending || !FOwner->FCombo) return;
    FPending = true;
    // Ahead of GTK's own resizing and drawing, which run at lower priorities.
    FIdle = Glib::signal_idle().connect([this] {
      Apply();
      return false;
    }, Glib::PRIORITY_HIGH_IDLE);
  }

  TComboBox* FOwner;
  Gtk::TreeModelColumnRecord FColumns;
  Gtk::TreeModelColumn<Glib::ustring> FText;
  Glib::RefPtr<Gtk::ListStore> FStore;
  std::vector<std::string> FItems, FApplied;  // the program's list, and the one the GTK rows hold
  int FActive = -1;
  bool FPending = false;
  sigc::connection FIdle;
};

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TItemList>(this)) {
  SetBounds(Left(), Top(), 100, ComboBoxHeight);
}

Gtk::Widget* TComboBox::CreateWidget() {
  FCombo = new Gtk::ComboBox;
  FItems->Show();
  FCombo->signal_changed().connect([this] { Changed(); });
  WheelStepsOnlyWithFocus(*FCombo);
  return FCombo;
}

TComboBox::~TComboBox() {
  FSetting.HoldForGood();
  OnChange = nullptr;
  FItems.reset();
  if (FCombo) FCombo->unset_model();
}

TStrings& TComboBox::Items() { return *FItems; }
const TStrings& TComboBox::Items() const { return *FItems; }

int TComboBox::ItemIndex() const { return FItems->Active(); }

void TComboBox::SetItemIndex(int Value) {
  if (Value == ItemIndex()) return;
  if (Value < -1 || Value >= FItems->Count())
    throw Exception("List index (" + std::to_string(Value) + ") out of bounds");
  FItems->SetActive(Value);
}

void TComboBox::Changed() {
  if (FSetting.Holding()) return;
  // A pick among rows the program has replaced since they were shown is not a pick of the new list.
  if (FItems->Pending()) {
    FItems->Apply();
    return;
  }
  FItems->Picked(FCombo->get_active_row_number());
  if (OnChange) OnChange(this);
}
