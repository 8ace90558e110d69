#pragma once
#include <memory>
#include "TControl.h"

class TImagePicture;

// A picture drawn with its transparency over the parent's background.
class TImage : public TControl {
public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  // Shrinks a picture larger than the control to fit, keeping its proportions.
  bool Proportional() const { return FProportional; }
  void SetProportional(bool Value);
  // Scales the picture to the control's size (keeping proportions when Proportional).
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);

  // The picture becomes a copy of the application's icon.
  void SetPictureFromApplicationIcon();
  void ClearPicture();
  bool HasPicture() const;
  int PictureWidth() const;
  int PictureHeight() const;

protected:
  void BoundsChanged(int OldWidth, int OldHeight) override;

private:
  void Render();
  std::unique_ptr<TImagePicture> FPicture;
  bool FCenter = false;
  bool FProportional = false;
  bool FStretch = false;
};
