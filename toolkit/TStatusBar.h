#pragma once
#include "TWinControl.h"

// The bar along a window's bottom edge, with a resize grip.
class TStatusBar : public TWinControl {
public:
  explicit TStatusBar(TComponent* AOwner);
  const std::string& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const std::string& Value);

private:
  std::string FSimpleText;
};
