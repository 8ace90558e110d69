/*
 * Implements a draggable bar that resizes the nearest visible sibling aligned to the same edge,
 * left or right. A button press records the pointer's screen x and that sibling's width. Each
 * motion works out the width the drag asks for and passes the difference from the current width to
 * MoveBy, which clamps it. Release ends the drag.
 */
#include "TSplitter.h"
#include <gtkmm.h>
#include <algorithm>
#include "TWinControl.h"

TSplitter::TSplitter(TComponent* AOwner) : TControl(AOwner) {
  auto* box = new Gtk::EventBox;
  box->add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK);
  box->signal_realize().connect([box] { box->get_window()->set_cursor(Gdk::Cursor(Gdk::SB_H_DOUBLE_ARROW)); });
  box->signal_button_press_event().connect([this](GdkEventButton* e) {
    TControl* target = ResizedControl();
    // Only the left button starts a drag, and only when there is a control to resize; otherwise
    // the event goes on to other handlers.
    if (e->button != 1 || !target) return false;
    FDragging = true;
    FDragX = e->x_root;
    FDragStartSize = target->Width();
    return true;
  });
  box->signal_motion_notify_event().connect([this](GdkEventMotion* e) {
    if (!FDragging) return false;
    TControl* target = ResizedControl();
    if (!target) return false;
    // Screen coordinates are used because the bar itself moves as the target resizes, which would
    // shift coordinates taken relative to the bar.
    int dx = static_cast<int>(e->x_root - FDragX);
    // For alLeft, with a start width of 100, a drag 30 pixels right and a current width of 110,
    // grow is 20. For alRight, dx is negated and MoveBy negates grow back.
    int grow = FDragStartSize + (Align() == alLeft ? dx : -dx) - target->Width();
    MoveBy(Align() == alLeft ? grow : -grow);
    return true;
  });
  box->signal_button_release_event().connect([this](GdkEventButton* e) {
    if (e->button != 1 || !FDragging) return false;
    FDragging = false;
    return true;
  });
  SetWidget(box);
  SetAlign(alLeft);
  SetBounds(0, 0, 8, 100);
}

// The control aligned to the same edge that comes right before the bar.
TControl* TSplitter::ResizedControl() const {
  TWinControl* p = Parent();
  if (!p || (Align() != alLeft && Align() != alRight)) return nullptr;
  TControl* best = nullptr;
  for (int i = 0; i < p->ControlCount(); ++i) {
    TControl* c = p->Controls(i);
    if (c == this || c->Align() != Align() || !c->Visible()) continue;
    // Of the controls lying wholly left of the bar, the one with the greatest Left is the nearest.
    if (Align() == alLeft && c->Left() + c->Width() <= Left() && (!best || c->Left() > best->Left())) best = c;
    if (Align() == alRight && c->Left() >= Left() + Width() && (!best || c->Left() < best->Left())) best = c;
  }
  return best;
}

void TSplitter::MoveBy(int Delta) {
  TControl* target = ResizedControl();
  if (!target || Delta == 0) return;
  int grow = Align() == alLeft ? Delta : -Delta;
  // Room is the client width left after every visible left- or right-aligned control, this bar and
  // the target included.
  int room = Parent()->ClientWidth();
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    TControl* c = Parent()->Controls(i);
    if ((c->Align() == alLeft || c->Align() == alRight) && c->Visible()) room -= c->Width();
  }
  // With room 200 and MinSize 30, the target may grow by at most 170, so from 100 it stops at 270.
  // Shrinking stops at MinSize: asking for -90 from 100 gives 30.
  int w = std::max(FMinSize, std::min(target->Width() + grow, target->Width() + std::max(0, room - FMinSize)));
  target->SetWidth(w);
}
