#include "TPageControl.h"
#include <gtkmm.h>
#include <algorithm>
#include "TLayoutBox.h"

// The page's frame: the notebook gives it its size, which the page then lays out.
class TTabSheetBox : public Gtk::EventBox {
public:
  explicit TTabSheetBox(TTabSheet* ASheet) : FSheet(ASheet) {}

protected:
  // Ask for the size the page's controls need, so that a tall page scrolls instead of being cut off.
  void on_size_request(Gtk::Requisition* Requisition) override {
    Gtk::EventBox::on_size_request(Requisition);
    // Below the width its controls need, the page scrolls sideways instead of cutting them off.
    Requisition->width = FSheet->ChildrenShown() ? FSheet->ContentWidth() : 0;
    // A page never shown has nothing to scroll yet.
    Requisition->height = FSheet->ChildrenShown() ? FSheet->ContentHeight() : 0;
  }
  void on_size_allocate(Gtk::Allocation& Allocation) override {
    FSheet->AllocatedByGtk(Allocation.get_width(), Allocation.get_height());
    Gtk::EventBox::on_size_allocate(Allocation);
  }

private:
  TTabSheet* FSheet;
};

// The part of the page on show. When only it narrows (a scroll bar comes), GTK leaves the wider
// frame inside as it is: the page hears of it here.
class TTabSheetView : public Gtk::Viewport {
public:
  TTabSheetView(TTabSheet* ASheet, Gtk::ScrolledWindow& Scroll)
      : Gtk::Viewport(*Scroll.get_hadjustment(), *Scroll.get_vadjustment()), FSheet(ASheet) {}

protected:
  void on_size_allocate(Gtk::Allocation& Allocation) override {
    Gtk::Viewport::on_size_allocate(Allocation);
    Gtk::Allocation frame = FSheet->FSheetBox->get_allocation();
    FSheet->AllocatedByGtk(frame.get_width(), frame.get_height());
  }

private:
  TTabSheet* FSheet;
};

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner), FSheetBox(new TTabSheetBox(this)) {
  HoldChildren();
  FSheetBox->add(*LayoutBox());
  auto* scroll = new Gtk::ScrolledWindow;
  scroll->set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
  scroll->set_shadow_type(Gtk::SHADOW_NONE);
  auto* viewport = Gtk::manage(new TTabSheetView(this, *scroll));
  viewport->set_shadow_type(Gtk::SHADOW_NONE);
  viewport->add(*Gtk::manage(FSheetBox));
  viewport->show();
  FSheetBox->show();
  scroll->add(*viewport);
  SetWidget(scroll);
}

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

void TTabSheet::SetPageControl(TPageControl* Value) { SetParent(Value); }

int TTabSheet::PageIndex() const {
  TPageControl* pc = PageControl();
  if (!pc) return -1;
  for (int i = 0; i < pc->PageCount(); ++i)
    if (pc->Pages(i) == this) return i;
  return -1;
}

void TTabSheet::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  if (TPageControl* pc = PageControl()) pc->FNotebook->set_tab_label_text(*EnsureWidget(), Value);
}

void TTabSheet::Shown() {
  if (FShown) return;
  FShown = true;
  ShowChildren();
  FSheetBox->queue_resize();
}

void TTabSheet::Place(int AWidth, int AHeight) { SetBoundsQuiet(0, 0, AWidth, AHeight); }

void TTabSheet::AllocatedByGtk(int AWidth, int AHeight) {
  // The page lays its controls out for the width it shows, not the wider one it scrolls sideways
  // to: wrapped texts break within sight; only what cannot fit needs the scroll bar.
  auto* view = dynamic_cast<Gtk::Viewport*>(FSheetBox->get_parent());
  int shown = view ? static_cast<int>(view->get_hadjustment()->get_page_size()) : 0;
  ClientResizedByGtk(shown > 0 ? std::min(AWidth, shown) : AWidth, AHeight);
}

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner), FNotebook(new Gtk::Notebook) {
  FNotebook->set_scrollable(true);
  FNotebook->signal_switch_page().connect([this](GtkNotebookPage*, guint Index) {
    if (TTabSheet* s = SheetOf(FNotebook->get_nth_page(static_cast<int>(Index)))) s->Shown();
  });
  SetWidget(FNotebook);
  SetBounds(0, 0, 200, 200);
}

TPageControl::~TPageControl() {
  // Take the pages out while this is still a page control; they live on with their owner.
  while (ControlCount() > 0) Controls(ControlCount() - 1)->SetParent(nullptr);
}

int TPageControl::PageCount() const { return static_cast<int>(FPages.size()); }

TTabSheet* TPageControl::Pages(int Index) const {
  if (Index >= 0 && Index < PageCount()) return FPages[static_cast<size_t>(Index)];
  throw Exception("Page index out of bounds (" + std::to_string(Index) + ")");
}

TTabSheet* TPageControl::ActivePage() const {
  int cur = FNotebook->get_current_page();
  if (cur < 0) return nullptr;
  return SheetOf(FNotebook->get_nth_page(cur));
}

TTabSheet* TPageControl::SheetOf(const Gtk::Widget* W) const {
  for (int i = 0; i < ControlCount(); ++i)
    if (W && Controls(i)->MadeWidget() == W) return dynamic_cast<TTabSheet*>(Controls(i));
  return nullptr;
}

void TPageControl::SetActivePage(TTabSheet* Value) {
  if (!Value || Value == ActivePage() || Value->Parent() != this) return;
  FNotebook->set_current_page(FNotebook->page_num(*Value->EnsureWidget()));
}

int TPageControl::ActivePageIndex() const {
  TTabSheet* p = ActivePage();
  return p ? p->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int Value) {
  if (Value >= 0 && Value < PageCount()) SetActivePage(Pages(Value));
}

void TPageControl::SetShowTabs(bool Value) {
  if (Value == FShowTabs) return;
  FShowTabs = Value;
  FNotebook->set_show_tabs(Value);
  PlacePages();
}

int TPageControl::ClientWidth() const {
  int frame = 2 * static_cast<int>(FNotebook->get_border_width());
  if (FNotebook->get_show_border()) frame += 2 * FNotebook->get_style()->get_xthickness();
  return std::max(0, Width() - frame);
}

int TPageControl::ClientHeight() const {
  // Pages ask for no room of their own, so what the notebook asks for is its frame and tabs.
  return std::max(0, Height() - FNotebook->size_request().height);
}

void TPageControl::BoundsChanged(int OldWidth, int OldHeight) {
  TWinControl::BoundsChanged(OldWidth, OldHeight);
  PlacePages();
}

void TPageControl::PlacePages() {
  int w = ClientWidth(), h = ClientHeight();
  for (int i = 0; i < PageCount(); ++i) Pages(i)->Place(w, h);
}

void TPageControl::ChildAdded(TControl* Child) {
  auto* sheet = dynamic_cast<TTabSheet*>(Child);
  if (!sheet) return;
  FPages.push_back(sheet);
  LayoutBox()->Take(sheet);
  FNotebook->append_page(*sheet->EnsureWidget(), sheet->Caption());
  sheet->Place(ClientWidth(), ClientHeight());
  if (ActivePage() == sheet) sheet->Shown();
}

void TPageControl::ChildRemoved(TControl* Child) {
  // The child may be half destroyed already: find it by its address and widget, not by its class.
  FPages.erase(std::remove(FPages.begin(), FPages.end(), Child), FPages.end());
  Gtk::Widget* w = Child->MadeWidget();
  if (w && FNotebook->page_num(*w) >= 0) FNotebook->remove_page(*w);
}
