#pragma once
#include <functional>
#include <string>
#include "Dialogs.h"
#include "TWinControl.h"

namespace Gtk { class Window; class VBox; }
namespace Glib { class MainLoop; }
class TFormWindow;

enum TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter };
// A form's frame: sizeable, or a dialog frame of fixed size.
enum TFormBorderStyle { bsSizeable = 2, bsDialog = 3 };

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// A top-level window. Its client area, below an optional menu bar, lays out the child controls;
// Width and Height are the client area's size.
class TForm : public TWinControl {
public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  // The class name that finds the form's layout; derived classes give their own.
  virtual std::string ClassName() const;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);

  void Show();
  void Hide() { SetVisible(false); }
  // Asks the close query; if it agrees, hides the form, ends a modal showing and, for the main
  // form, the event loop.
  void Close();
  // Shows the form modally and returns once it has been closed.
  TModalResult ShowModal();
  bool Modal() const { return FModalLoopRunning; }
  TModalResult ModalResult() const { return FModalResult; }
  // A result other than mrNone closes a modal form (the close query may refuse).
  void SetModalResult(TModalResult Value);

  TNotifyEvent OnCreate;
  TCloseQueryEvent OnCloseQuery;

  // For the toolkit's menu and accelerator helpers. The form shows the menu bar above the client
  // area but does not own it.
  void AttachMenuBar(Gtk::Widget* MenuBar);
  Gtk::Window* GtkWindow() const;

protected:
  void BoundsChanged(int OldWidth, int OldHeight) override;

private:
  friend class TFormWindow;
  bool CloseQuery();
  // The layout's size and place, as far as the screen's work area holds them.
  void FitIntoWorkArea();
  // Keeps the window manager's frame inside the work area too, once the frame is known.
  void FrameShown();
  void ApplySize();
  void ApplyPlacement();
  int MenuBarHeight() const;

  TFormWindow* FWindow;
  Gtk::VBox* FFrame;
  Gtk::Widget* FMenuBar = nullptr;
  std::string FCaption;
  TPosition FPosition = poDesigned;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TModalResult FModalResult = mrNone;
  bool FModalLoopRunning = false;
  bool FFitFrame = false;
  Glib::MainLoop* FModalLoop = nullptr;
};
