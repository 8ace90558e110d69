#include "TForm.h"
#include <gtkmm.h>
#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include "TApplication.h"
#include "TApplicationIcon.h"
#include "TLayoutBox.h"

// The window's close box asks the form, like every other close request.
class TFormWindow : public Gtk::Window {
public:
  explicit TFormWindow(TForm* AForm) : FForm(AForm) {}

protected:
  bool on_delete_event(GdkEventAny*) override {
    FForm->Close();
    return true;
  }

private:
  TForm* FForm;
};

namespace {
TApplication* ApplicationOf(const TForm* Form) {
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
  ApplySize();
}

TForm::~TForm() {
  if (FModalLoop) FModalLoop->quit();
  if (auto* app = dynamic_cast<TApplication*>(Owner())) app->FormDestroyed(this);
  if (FMenuBar) {
    // The menu bar belongs to its menu; it may be gone already, which took it out of the frame.
    for (Gtk::Widget* w : FFrame->get_children())
      if (w == FMenuBar) FFrame->remove(*w);
  }
}

std::string TForm::ClassName() const {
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
  FWindow->set_title(Value);
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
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
  if (FWindow->get_realized() && a.get_width() == Width() && a.get_height() == Height()) return;
  ApplySize();
}

void TForm::ApplyPlacement() {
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
  if (!FWindow->get_visible()) ApplyPlacement();
  SetVisible(true);
  FWindow->present();
}

bool TForm::CloseQuery() {
  bool canClose = true;
  bool ran = TApplication::Dispatch([&] {
    if (OnCloseQuery) OnCloseQuery(this, canClose);
  });
  return ran && canClose;
}

void TForm::Close() {
  if (!CloseQuery()) return;
  Hide();
  if (FModalLoopRunning) {
    if (FModalResult == mrNone) FModalResult = mrCancel;
    FModalLoop->quit();
    return;
  }
  TApplication* app = dynamic_cast<TApplication*>(Owner());
  if (app && app->MainForm() == this) app->MainFormClosed();
}

void TForm::SetModalResult(TModalResult Value) {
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
  if (FModalLoopRunning) return mrNone;
  FModalResult = mrNone;
  FWindow->set_modal(true);
  Show();
  Glib::RefPtr<Glib::MainLoop> loop = Glib::MainLoop::create();
  FModalLoop = loop.operator->();
  FModalLoopRunning = true;
  loop->run();
  FModalLoopRunning = false;
  FModalLoop = nullptr;
  FWindow->set_modal(false);
  Hide();
  return FModalResult;
}
