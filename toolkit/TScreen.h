#pragma once
#include "TComponent.h"

enum TCursor : int { crDefault = 0, crHourGlass = -11 };

// The screen: the mouse cursor over every window of the program.
class TScreen : public TComponent {
public:
  TScreen() : TComponent(nullptr) {}
  TCursor Cursor() const { return FCursor; }
  // crHourGlass shows the busy cursor over all windows at once; crDefault gives each window its own.
  void SetCursor(TCursor Value);

private:
  TCursor FCursor = crDefault;
};

extern TScreen* Screen;
