#pragma once
#include "TControl.h"

// A bar between aligned controls; dragging it changes the size of the control it follows.
class TSplitter : public TControl {
public:
  explicit TSplitter(TComponent* AOwner);
  // The smallest size dragging leaves the resized control.
  int MinSize() const { return FMinSize; }
  void SetMinSize(int Value) { FMinSize = Value; }
  // Moves the bar by Delta pixels, as a drag does.
  void MoveBy(int Delta);

private:
  TControl* ResizedControl() const;
  int FMinSize = 30;
  bool FDragging = false;
  double FDragX = 0;
  int FDragStartSize = 0;
};
