#pragma once
#include <gtk/gtk.h>
#include <functional>
#include <string>
#include "TActionList.h"

// What changed in an action, for the controls bound to it.
enum TActionChange : unsigned {
  acCaption = 1, acEnabled = 2, acHint = 4, acShortCut = 8, acImage = 16, acChecked = 32, acAll = 63,
  acBound = 64  // the control has just been bound: it takes the caption and hint only if it has none
};

// A control's binding to an action (toolkit sources only). The control gets every change of the
// action; for acCaption and acHint OldText is the action's text before the change.
class TActionLink {
public:
  using TChangeEvent = std::function<void(unsigned What, const std::string& OldText)>;
  explicit TActionLink(TChangeEvent OnChange) : FOnChange(std::move(OnChange)) {}
  ~TActionLink() { SetAction(nullptr); }
  TActionLink(const TActionLink&) = delete;
  TActionLink& operator=(const TActionLink&) = delete;

  TAction* Action() const { return FAction; }
  // Binds to Value (or unbinds) and reports acAll | acBound, so the control takes the new action's state.
  void SetAction(TAction* Value);
  // Executes the action as the user's command: an error it raises goes to the error report.
  void Execute();
  // The closure of the action's accelerator, for a menu entry that shows the shortcut; may be null.
  GClosure* AcceleratorClosure() const;

private:
  friend class TAction;
  TAction* FAction = nullptr;
  TChangeEvent FOnChange;
};
