#include "TComboBox.h"
#include <gtkmm.h>

namespace {
constexpr int ComboBoxHeight = 28;
}

// The rows of the drop-down's model seen as a list of texts. Changing them is the program's doing,
// so GTK's selection signals that follow (a removed selected row) are not reported.
class TComboBox::TItemList : public TStrings {
public:
  explicit TItemList(TComboBox* AOwner) : FOwner(AOwner) {
    FColumns.add(FText);
    FStore = Gtk::ListStore::create(FColumns);
  }
  Glib::RefPtr<Gtk::ListStore> Store() const { return FStore; }
  const Gtk::TreeModelColumn<Glib::ustring>& TextColumn() const { return FText; }

  int Count() const override { return static_cast<int>(FStore->children().size()); }
  std::string Get(int Index) const override {
    Check(Index, Count());
    return Glib::ustring((*Row(Index))[FText]);
  }
  void Put(int Index, const std::string& S) override {
    Check(Index, Count());
    ++FOwner->FSetting;
    (*Row(Index))[FText] = S;
    --FOwner->FSetting;
  }
  void Insert(int Index, const std::string& S) override {
    Check(Index, Count() + 1);
    ++FOwner->FSetting;
    Gtk::TreeModel::iterator it = Index == Count() ? FStore->append() : FStore->insert(Row(Index));
    (*it)[FText] = S;
    --FOwner->FSetting;
  }
  void Delete(int Index) override {
    Check(Index, Count());
    ++FOwner->FSetting;
    FStore->erase(Row(Index));
    --FOwner->FSetting;
  }
  void Clear() override {
    ++FOwner->FSetting;
    FStore->clear();
    --FOwner->FSetting;
  }

private:
  static void Check(int Index, int Limit) {
    if (Index < 0 || Index >= Limit) throw Exception("List index (" + std::to_string(Index) + ") out of bounds");
  }
  Gtk::TreeModel::iterator Row(int Index) const { return FStore->children()[static_cast<unsigned>(Index)]; }

  TComboBox* FOwner;
  Gtk::TreeModelColumnRecord FColumns;
  Gtk::TreeModelColumn<Glib::ustring> FText;
  Glib::RefPtr<Gtk::ListStore> FStore;
};

TComboBox::TComboBox(TComponent* AOwner)
    : TWinControl(AOwner), FCombo(new Gtk::ComboBox), FItems(std::make_unique<TItemList>(this)) {
  FCombo->set_model(FItems->Store());
  // A text column shows the rows as plain text, never as markup.
  FCombo->pack_start(FItems->TextColumn());
  FCombo->signal_changed().connect([this] { Changed(); });
  SetWidget(FCombo);
  SetBounds(Left(), Top(), 100, ComboBoxHeight);
}

TComboBox::~TComboBox() {
  ++FSetting;
  OnChange = nullptr;
  FCombo->unset_model();
}

TStrings& TComboBox::Items() { return *FItems; }
const TStrings& TComboBox::Items() const { return *FItems; }

int TComboBox::ItemIndex() const { return FCombo->get_active_row_number(); }

void TComboBox::SetItemIndex(int Value) {
  if (Value == ItemIndex()) return;
  if (Value < -1 || Value >= FItems->Count())
    throw Exception("List index (" + std::to_string(Value) + ") out of bounds");
  ++FSetting;
  if (Value < 0)
    FCombo->unset_active();
  else
    FCombo->set_active(Value);
  --FSetting;
}

void TComboBox::Changed() {
  if (FSetting > 0) return;
  if (OnChange) OnChange(this);
}
