#pragma once
#include "TControl.h"

namespace Gtk { class Label; }

// A text shown as it stands (never as markup), optionally word-wrapped and sized to its text.
class TLabel : public TControl {
public:
  explicit TLabel(TComponent* AOwner);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  // A one-line text wider than the label is cut with an ellipsis at its end; the label keeps the
  // width it is given (it sizes only its height to the text), so a long text never widens its parent.
  bool EndEllipsis() const { return FEndEllipsis; }
  void SetEndEllipsis(bool Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  // Whether "&" marks an accelerator letter (shown underlined) instead of standing for itself.
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  // A label that looks and acts like a link: hand cursor, click event.
  void SetLinkCursor(bool Value);
  // The width in pixels of the caption as drawn in the label's font, whatever the label's own width.
  int TextWidth() const;
  TNotifyEvent OnClick;

protected:
  Gtk::Widget* CreateWidget() override;
  Gtk::Widget* FontWidget() const override;
  void BoundsChanged(int OldWidth, int OldHeight) override;
  void AutoSizeNow() override;
  void FontChanged() override { AdjustSize(); }
  int TextOverflow() const override;

private:
  void AdjustSize();
  void ApplyCaption();
  void ApplyAlignment();
  void ShowText(Gtk::Label& L) const;
  // The size of the label while it has no widget, and the width of its text when asked for.
  std::pair<int, int> MeasureText(int* TextWidth) const;
  Gtk::Label* FLabel = nullptr;
  std::string FCaption;
  bool FAutoSize = true;
  bool FWordWrap = false;
  bool FEndEllipsis = false;
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FLinkCursor = false;
  bool FShowAccelChar = false;
};
