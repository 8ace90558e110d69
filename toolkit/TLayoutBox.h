/*
 * A windowless GTK container for a TWinControl's controls. It asks GTK for no size of its own and
 * places each visible child widget at its control's Left and Top, with the control's size.
 */
#pragma once
#include <gtkmm.h>
#include <vector>

class TWinControl;
class TControl;

// GTK container that places each child at the pixel rectangle its control holds.
class TLayoutBox : public Gtk::Container {
public:
  explicit TLayoutBox(TWinControl* AOwner);
  ~TLayoutBox() override;
  void Put(TControl* Control);
  void Take(TControl* Control);

protected:
  void on_size_request(Gtk::Requisition* Requisition) override;
  void on_size_allocate(Gtk::Allocation& Allocation) override;
  void forall_vfunc(gboolean IncludeInternals, GtkCallback Callback, gpointer Data) override;
  void on_add(Gtk::Widget* Child) override;
  void on_remove(Gtk::Widget* Child) override;
  GType child_type_vfunc() const override;

private:
  TWinControl* FOwner;
  // Each widget paired with its control, kept in the order of the owner's controls.
  std::vector<std::pair<Gtk::Widget*, TControl*>> FChildren;
};
