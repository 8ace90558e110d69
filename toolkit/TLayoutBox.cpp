#include "TLayoutBox.h"
#include <algorithm>
#include "TWinControl.h"

TLayoutBox::TLayoutBox(TWinControl* AOwner) : FOwner(AOwner) {
  set_flags(Gtk::NO_WINDOW);
  set_redraw_on_allocate(false);
}

TLayoutBox::~TLayoutBox() {
  while (!FChildren.empty()) {
    Gtk::Widget* w = FChildren.back().first;
    FChildren.pop_back();
    w->unparent();
  }
}

void TLayoutBox::Put(TControl* Control) {
  Gtk::Widget* w = Control->FWidget;
  if (!w) return;
  // In the order of the controls, as a control shown late would otherwise draw and take the focus last.
  auto at = FChildren.begin();
  if (FOwner)
    for (TControl* c : FOwner->FControls) {
      if (c == Control) break;
      if (at != FChildren.end() && at->second == c) ++at;
    }
  FChildren.emplace(at, w, Control);
  w->set_parent(*this);
  queue_resize();
}

void TLayoutBox::Take(TControl* Control) {
  Gtk::Widget* w = Control->FWidget;
  auto it = std::find_if(FChildren.begin(), FChildren.end(), [&](auto& p) { return p.first == w; });
  if (it == FChildren.end()) return;
  FChildren.erase(it);
  bool wasVisible = w->is_visible();
  w->unparent();
  if (wasVisible) queue_resize();
}

void TLayoutBox::on_size_request(Gtk::Requisition* Requisition) {
  for (auto& [w, c] : FChildren) {
    if (!w->is_visible()) continue;
    c->Width();  // a control that measures itself late does it now
    w->size_request();
  }
  Requisition->width = 0;
  Requisition->height = 0;
}

void TLayoutBox::on_size_allocate(Gtk::Allocation& Allocation) {
  set_allocation(Allocation);
  // Only a control that GTK places itself takes its size from the allocation.
  if (FOwner && !FOwner->Parent()) FOwner->ClientResizedByGtk(Allocation.get_width(), Allocation.get_height());
  for (auto& [w, c] : FChildren) {
    if (!w->is_visible()) continue;
    // A container laid out narrower than its children need still gives them their room, so that a
    // page scrolls sideways to a control that cannot fit instead of cutting it off.
    auto* holder = dynamic_cast<TWinControl*>(c);
    int width = std::max(c->Width(), holder ? holder->ContentWidth() : 0);
    Gtk::Allocation a(Allocation.get_x() + c->Left(), Allocation.get_y() + c->Top(), std::max(1, width),
                      std::max(1, c->Height()));
    w->size_allocate(a);
  }
}

void TLayoutBox::forall_vfunc(gboolean, GtkCallback Callback, gpointer Data) {
  auto copy = FChildren;
  for (auto& [w, c] : copy) Callback(w->gobj(), Data);
}

void TLayoutBox::on_add(Gtk::Widget*) {
  g_warning("TLayoutBox takes children only through their controls");
}

void TLayoutBox::on_remove(Gtk::Widget* Child) {
  auto it = std::find_if(FChildren.begin(), FChildren.end(), [&](auto& p) { return p.first == Child; });
  if (it == FChildren.end()) return;
  FChildren.erase(it);
  Child->unparent();
}

GType TLayoutBox::child_type_vfunc() const { return G_TYPE_NONE; }
