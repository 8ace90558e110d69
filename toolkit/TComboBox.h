#pragma once
#include <memory>
#include "TEchoGuard.h"
#include "TStrings.h"
#include "TWinControl.h"

namespace Gtk { class ComboBox; }

// A drop-down list without free text. Only the user's picks are reported through OnChange:
// the program's selections and every change of the list, its emptying included, are not.
// The mouse wheel picks another entry only while the list has the keyboard focus.
class TComboBox : public TWinControl {
public:
  explicit TComboBox(TComponent* AOwner);
  ~TComboBox() override;
  // The shown texts: the drop-down's own rows, not a copy.
  TStrings& Items();
  const TStrings& Items() const;
  // The selected entry, -1 for none.
  int ItemIndex() const;
  void SetItemIndex(int Value);
  TNotifyEvent OnChange;

protected:
  Gtk::Widget* CreateWidget() override;

private:
  class TItemList;
  void Changed();
  Gtk::ComboBox* FCombo = nullptr;
  std::unique_ptr<TItemList> FItems;
  TEchoGuard FSetting;
};
