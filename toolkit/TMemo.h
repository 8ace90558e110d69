#pragma once
#include <memory>
#include "TStrings.h"
#include "TWinControl.h"

namespace Gtk { class ScrolledWindow; class TextView; }

// A multi-line text field with both scroll bars and without word wrap; a fixed-pitch font is set
// through SetFont (for instance "Courier New").
class TMemo : public TWinControl {
public:
  explicit TMemo(TComponent* AOwner);
  ~TMemo() override;
  // The text's lines: the field's own text, not a copy.
  TStrings& Lines();
  const TStrings& Lines() const;
  std::string Text() const;
  void SetText(const std::string& Value);

protected:
  Gtk::Widget* FontWidget() const override;

private:
  class TLineList;
  Gtk::ScrolledWindow* FScroll;
  Gtk::TextView* FView;
  std::unique_ptr<TLineList> FLines;
};
