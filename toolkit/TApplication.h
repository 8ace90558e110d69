#pragma once
#include <string>
#include "TComponent.h"

// The application object: title, main window state and the event loop.
class TApplication : public TComponent {
public:
  TApplication();
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  // True once the main window has first been on screen.
  bool MainFormShown() const { return FMainFormShown; }
  void NoteMainFormShown() { FMainFormShown = true; }

private:
  std::string FTitle;
  bool FMainFormShown = false;
};

extern TApplication* Application;
