/*
 * A panel's widget is made on demand: CreateWidget wraps the layout box in an event box that
 * paints the bevel, copying the bevel chosen so far; later bevel changes reach that box and
 * repaint it.
 */
#include "TPanel.h"
#include <gtkmm.h>
#include "TLayoutBox.h"

// Event box that draws the panel's bevel over its background.
class TPanelBox : public Gtk::EventBox {
public:
  TBevelCut Bevel = bvRaised;

protected:
  bool on_expose_event(GdkEventExpose* Event) override {
    // The background is drawn first so the shadow lies on top of it, clipped to the exposed area.
    bool r = Gtk::EventBox::on_expose_event(Event);
    if (Bevel != bvNone) {
      auto a = get_allocation();
      get_style()->paint_shadow(get_window(), Gtk::STATE_NORMAL, Bevel == bvLowered ? Gtk::SHADOW_IN : Gtk::SHADOW_OUT,
                                Gdk::Rectangle(&Event->area), *this, "frame", 0, 0, a.get_width(), a.get_height());
    }
    return r;
  }
};

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {
  HoldChildren();
  SetBounds(0, 0, 170, 50);
}

Gtk::Widget* TPanel::CreateWidget() {
  FPanelBox = new TPanelBox;
  FPanelBox->Bevel = FBevelOuter;
  FPanelBox->add(*LayoutBox());
  return FPanelBox;
}

void TPanel::SetBevelOuter(TBevelCut Value) {
  if (Value == FBevelOuter) return;
  FBevelOuter = Value;
  if (!FPanelBox) return;
  FPanelBox->Bevel = Value;
  FPanelBox->queue_draw();
}
