/*
 * Wraps a GTK window as a form. A TFormWindow forwards the window's close box, Escape key and map
 * event to the form. The window holds a VBox frame with an optional menu bar on top and the layout
 * box below. Width and Height are the client size, and ApplySize resizes the window to that size
 * plus the menu bar. Show places a hidden window through ApplyPlacement; a designed position is
 * fitted into the work area and arms FFitFrame, so the first map event can correct for the window
 * manager's frame. Close and SetModalResult pass through CloseQuery, and ShowModal runs a nested
 * GLib main loop that they quit.
 */
#include "TForm.h"
#include <gtkmm.h>
#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include "GtkText.h"
#include "TApplication.h"
#include "TApplicationIcon.h"
#include "TButton.h"
#include "TLayoutBox.h"
#include "TScreen.h"

namespace {
// The visible, enabled cancel button among a control's children, if any.
TButton* CancelButton(const TWinControl* Parent) {
  // The search is depth first in child order: a win control's children are searched before its
  // next sibling. A hidden or disabled container is skipped together with everything inside it.
  for (int i = 0; i < Parent->ControlCount(); ++i) {
    TControl* c = Parent->Controls(i);
    if (!c->Visible() || !c->Enabled()) continue;
    if (auto* b = dynamic_cast<TButton*>(c); b && b->Cancel()) return b;
    if (auto* w = dynamic_cast<TWinControl*>(c))
      if (TButton* b = CancelButton(w)) return b;
  }
  return nullptr;
}
}  // namespace

// The window's close box asks the form, like every other close request.
class TFormWindow : public Gtk::Window {
public:
  explicit TFormWindow(TForm* AForm) : FForm(AForm) {}

protected:
  // Returning true keeps GTK from destroying the window, so Close alone decides what happens.
  bool on_delete_event(GdkEventAny*) override {
    FForm->Close();
    return true;
  }
  bool on_key_press_event(GdkEventKey* Event) override {
    // Escape is looked at only when the window's own handling left the key unhandled; with Ctrl,
    // Shift or Alt held it is passed on.
    if (Gtk::Window::on_key_press_event(Event)) return true;
    constexpr guint mods = GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK;
    if (Event->keyval != GDK_KEY_Escape || (Event->state & mods)) return false;
    TButton* cancel = CancelButton(FForm);
    if (!cancel) return false;
    cancel->Click();
    return true;
  }
  // FrameShown runs after the base handler, once the window is mapped and its frame extents can be
  // asked for.
  bool on_map_event(GdkEventAny* Event) override {
    bool r = Gtk::Window::on_map_event(Event);
    FForm->FrameShown();
    return r;
  }

private:
  TForm* FForm;
};

namespace {
TApplication* ApplicationOf(const TForm* Form) {
  // The owning application if there is one, otherwise the global Application.
  if (auto* app = dynamic_cast<TApplication*>(Form->Owner())) return app;
  return Application;
}
}  // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner), FWindow(new TFormWindow(this)), FFrame(Gtk::manage(new Gtk::VBox)) {
  FFrame->pack_start(*LayoutBox(), Gtk::PACK_EXPAND_WIDGET);
  FFrame->show();
  FWindow->add(*FFrame);
  FWindow->set_icon(TApplicationIcon::Pixbuf());
  // A form appears only when it is shown.
  SetVisible(false);
  SetWidget(FWindow);
  SetBounds(0, 0, 320, 240);
  // Gives the window the initial 320x240 client size plus any menu bar.
  ApplySize();
}

TForm::~TForm() {
  // A form destroyed during its own modal showing ends the nested loop.
  if (FModalLoop) FModalLoop->quit();
  if (auto* app = dynamic_cast<TApplication*>(Owner())) app->FormDestroyed(this);
  if (FMenuBar) {
    // The menu bar belongs to its menu; it may be gone already, which took it out of the frame.
    for (Gtk::Widget* w : FFrame->get_children())
      if (w == FMenuBar) FFrame->remove(*w);
  }
}

std::string TForm::ClassName() const {
  // The dynamic type's name is demangled; if demangling fails, the mangled name is returned as it
  // is.
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string r = (status == 0 && name) ? name : mangled;
  std::free(name);
  return r;
}

Gtk::Window* TForm::GtkWindow() const { return FWindow; }

void TForm::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  FWindow->set_title(ValidUtf8(Value));
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  // A dialog frame cannot be resized by the user, and ApplySize then pins the layout box to the
  // form's size.
  FWindow->set_resizable(Value != bsDialog);
  FWindow->set_type_hint(Value == bsDialog ? Gdk::WINDOW_TYPE_HINT_DIALOG : Gdk::WINDOW_TYPE_HINT_NORMAL);
  ApplySize();
}

void TForm::AttachMenuBar(Gtk::Widget* MenuBar) {
  if (MenuBar == FMenuBar) return;
  if (FMenuBar)
    for (Gtk::Widget* w : FFrame->get_children())
      if (w == FMenuBar) FFrame->remove(*w);
  FMenuBar = MenuBar;
  if (FMenuBar) {
    FFrame->pack_start(*FMenuBar, Gtk::PACK_SHRINK);
    // The layout box was packed first in the constructor, so moving the bar to index 0 puts it
    // above the client area.
    FFrame->reorder_child(*FMenuBar, 0);
    FMenuBar->show();
  }
  ApplySize();
}

int TForm::MenuBarHeight() const {
  if (!FMenuBar || !FMenuBar->is_visible()) return 0;
  return FMenuBar->size_request().height;
}

void TForm::ApplySize() {
  // Sizes are floored at 1. The window gets the client height plus the menu bar: 320x240 with a
  // 25-pixel bar gives resize(320, 265). A sizeable form drops the size request so the user can
  // shrink it.
  int w = std::max(1, Width()), h = std::max(1, Height());
  if (FBorderStyle == bsDialog)
    LayoutBox()->set_size_request(w, h);
  else
    LayoutBox()->set_size_request(-1, -1);
  FWindow->resize(w, h + MenuBarHeight());
}

void TForm::BoundsChanged(int OldWidth, int OldHeight) {
  TWinControl::BoundsChanged(OldWidth, OldHeight);
  // A size that GTK has just given the client area needs no resizing of the window.
  Gtk::Allocation a = LayoutBox()->get_allocation();
  // Without this check, a size that GTK reported through BoundsChanged would resize the window
  // once more.
  if (FWindow->get_realized() && a.get_width() == Width() && a.get_height() == Height()) return;
  ApplySize();
}

void TForm::FitIntoWorkArea() {
  TRect area = Screen->WorkAreaRect(Left(), Top());
  int menu = MenuBarHeight();
  int w = Width(), h = Height();
  // A dialog keeps its fixed size; only its place moves.
  if (FBorderStyle == bsSizeable) {
    // For example, a 1000x800 form with a 20-pixel menu in a work area from (0,0) to (800,600)
    // becomes 800x580. With Left 300 and Top 100 it moves to x = max(0, min(300, 0)) = 0 and y =
    // max(0, min(100, 600-580-20)) = 0.
    w = std::max(1, std::min(w, area.Width()));
    h = std::max(1, std::min(h, area.Height() - menu));
  }
  int x = std::max(area.Left, std::min(Left(), area.Right - w));
  int y = std::max(area.Top, std::min(Top(), area.Bottom - h - menu));
  SetBounds(x, y, w, h);
}

void TForm::FrameShown() {
  // A one-shot check, armed by ApplyPlacement for each designed showing.
  if (!FFitFrame) return;
  FFitFrame = false;
  // Only now the window manager's frame is known; it must fit as well.
  Glib::RefPtr<Gdk::Window> gw = FWindow->get_window();
  if (!gw) return;
  Gdk::Rectangle frame;
  gw->get_frame_extents(frame);
  int w, h;
  FWindow->get_size(w, h);
  TRect area = Screen->WorkAreaRect(frame.get_x(), frame.get_y());
  if (frame.get_x() >= area.Left && frame.get_y() >= area.Top && frame.get_x() + frame.get_width() <= area.Right &&
      frame.get_y() + frame.get_height() <= area.Bottom)
    return;
  // extra is the decoration: the frame minus the window size. A frame of 820x640 around 800x600
  // gives 20x40; in an 800x600 work area a sizeable form then shrinks to 780x560 and moves to
  // (0,0).
  int extraW = frame.get_width() - w, extraH = frame.get_height() - h;
  if (FBorderStyle == bsSizeable) {
    w = std::max(1, std::min(w, area.Width() - extraW));
    h = std::max(1, std::min(h, area.Height() - extraH));
    FWindow->resize(w, h);
  }
  FWindow->move(std::max(area.Left, std::min(frame.get_x(), area.Right - w - extraW)),
                std::max(area.Top, std::min(frame.get_y(), area.Bottom - h - extraH)));
}

void TForm::ApplyPlacement() {
  // Only a designed position is clamped to the work area and checked again once the frame is
  // known.
  if (FPosition == poDesigned) FitIntoWorkArea();
  FFitFrame = FPosition == poDesigned;
  ApplySize();
  TApplication* app = ApplicationOf(this);
  TForm* main = app ? app->MainForm() : nullptr;
  switch (FPosition) {
    case poDesigned:
      FWindow->move(Left(), Top());
      break;
    case poScreenCenter:
      FWindow->set_position(Gtk::WIN_POS_CENTER);
      break;
    case poMainFormCenter:
      // The form is centred on the main form only when that is another, visible form. With the
      // main form at (100,100) and 800x600, a 400x300 form goes to (300,250). Making it transient
      // keeps it tied to the main form.
      if (main && main != this && main->FWindow->get_visible()) {
        int mx, my, mw, mh;
        main->FWindow->get_position(mx, my);
        main->FWindow->get_size(mw, mh);
        int w = Width(), h = Height() + MenuBarHeight();
        FWindow->set_transient_for(*main->FWindow);
        FWindow->move(mx + (mw - w) / 2, my + (mh - h) / 2);
      } else {
        FWindow->set_position(Gtk::WIN_POS_CENTER);
      }
      break;
    case poDefault:
      break;
  }
}

void TForm::Show() {
  // Placement happens only for a hidden window; Show on a visible form just presents it.
  if (!FWindow->get_visible()) ApplyPlacement();
  SetVisible(true);
  FWindow->present();
}

bool TForm::CloseQuery() {
  bool canClose = true;
  // The close is allowed only if Dispatch reports that it ran and the handler left canClose true.
  // With no handler, canClose stays true.
  bool ran = TApplication::Dispatch([&] {
    if (OnCloseQuery) OnCloseQuery(this, canClose);
  });
  return ran && canClose;
}

void TForm::Close() {
  if (!CloseQuery()) return;
  Hide();
  // In a modal showing, closing ends only the nested loop; ShowModal returns mrCancel unless a
  // result was already set.
  if (FModalLoopRunning) {
    if (FModalResult == mrNone) FModalResult = mrCancel;
    FModalLoop->quit();
    return;
  }
  TApplication* app = dynamic_cast<TApplication*>(Owner());
  if (app && app->MainForm() == this) app->MainFormClosed();
}

void TForm::SetModalResult(TModalResult Value) {
  // Setting mrNone, or any value outside a modal showing, only stores it. A refused close query
  // resets the result to mrNone, so the same value can be set again later.
  if (Value == FModalResult) return;
  FModalResult = Value;
  if (!FModalLoopRunning || Value == mrNone) return;
  if (!CloseQuery()) {
    FModalResult = mrNone;
    return;
  }
  Hide();
  FModalLoop->quit();
}

TModalResult TForm::ShowModal() {
  // A second call during a modal showing returns mrNone at once.
  if (FModalLoopRunning) return mrNone;
  // The reset keeps a result from an earlier showing from ending this one.
  FModalResult = mrNone;
  FWindow->set_modal(true);
  Show();
  Glib::RefPtr<Glib::MainLoop> loop = Glib::MainLoop::create();
  // The raw pointer is valid only while the local loop lives; it is cleared right after run
  // returns.
  FModalLoop = loop.operator->();
  FModalLoopRunning = true;
  loop->run();
  FModalLoopRunning = false;
  FModalLoop = nullptr;
  FWindow->set_modal(false);
  Hide();
  return FModalResult;
}
