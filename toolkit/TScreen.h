#pragma once
#include "TComponent.h"

enum TCursor : int { crDefault = 0, crHourGlass = -11 };

// A rectangle in screen pixels; Right and Bottom lie just outside it.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

// The screen: the mouse cursor over every window of the program, and the room windows may take.
class TScreen : public TComponent {
public:
  TScreen() : TComponent(nullptr) {}
  TCursor Cursor() const { return FCursor; }
  // crHourGlass shows the busy cursor over all windows at once; crDefault gives each window its own.
  void SetCursor(TCursor Value);
  // The part of the monitor nearest to the point that the desktop leaves to windows: the monitor
  // without the edges its panels and docks keep for themselves.
  TRect WorkAreaRect(int X, int Y) const;

private:
  TCursor FCursor = crDefault;
};

extern TScreen* Screen;
