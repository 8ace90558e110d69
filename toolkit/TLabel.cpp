#include "TLabel.h"
#include <gtkmm.h>
#include <tuple>
#include "GtkText.h"
#include "TRecentMeasures.h"

namespace {
// What a widgetless label's size depends on.
struct TMeasureKey {
  std::string Caption;
  TFont Font;
  bool Accel = false, Wrap = false, Ellipsis = false;
  int Width = 0;
  bool operator==(const TMeasureKey& O) const {
    return Caption == O.Caption && Font == O.Font && Accel == O.Accel && Wrap == O.Wrap && Ellipsis == O.Ellipsis &&
           Width == O.Width;
  }
};
TRecentMeasures<TMeasureKey, std::pair<int, int>> Measured;
}  // namespace

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) { AdjustSize(); }

Gtk::Widget* TLabel::CreateWidget() {
  FLabel = new Gtk::Label;
  auto* box = new Gtk::EventBox;
  box->set_visible_window(false);
  box->add(*FLabel);
  FLabel->show();
  box->signal_button_release_event().connect([this](GdkEventButton* e) {
    if (e->button == 1 && OnClick) OnClick(this);
    return false;
  });
  box->signal_realize().connect([this, box] {
    if (FLinkCursor) box->get_window()->set_cursor(Gdk::Cursor(Gdk::HAND2));
  });
  ShowText(*FLabel);
  ApplyAlignment();
  BoundsChanged(Width(), Height());
  return box;
}

Gtk::Widget* TLabel::FontWidget() const { return FLabel; }

void TLabel::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  ApplyCaption();
}

void TLabel::SetShowAccelChar(bool Value) {
  if (Value == FShowAccelChar) return;
  FShowAccelChar = Value;
  ApplyCaption();
}

void TLabel::ShowText(Gtk::Label& L) const {
  if (FShowAccelChar)
    L.set_text_with_mnemonic(GtkMnemonic(FCaption));
  else
    L.set_text(FCaption);
  L.set_line_wrap(FWordWrap);
  if (FWordWrap) L.set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  L.set_ellipsize(FEndEllipsis ? Pango::ELLIPSIZE_END : Pango::ELLIPSIZE_NONE);
}

void TLabel::ApplyCaption() {
  if (FLabel) ShowText(*FLabel);
  AdjustSize();
  if (FLabel && FWordWrap) TextHeightChanged();
}

void TLabel::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  ResolveSize();
  FAutoSize = Value;
  AdjustSize();
}

void TLabel::SetWordWrap(bool Value) {
  if (Value == FWordWrap) return;
  ResolveSize();
  FWordWrap = Value;
  if (FLabel) {
    FLabel->set_line_wrap(Value);
    FLabel->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  }
  BoundsChanged(Width(), Height());
  AdjustSize();
}

void TLabel::SetEndEllipsis(bool Value) {
  if (Value == FEndEllipsis) return;
  ResolveSize();
  FEndEllipsis = Value;
  if (FLabel) ShowText(*FLabel);
  AdjustSize();
}

void TLabel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  ApplyAlignment();
}

void TLabel::SetLayout(TTextLayout Value) {
  if (Value == FLayout) return;
  FLayout = Value;
  ApplyAlignment();
}

void TLabel::SetLinkCursor(bool Value) {
  FLinkCursor = Value;
  if (MadeWidget() && MadeWidget()->get_window()) MadeWidget()->get_window()->set_cursor(Gdk::Cursor(Gdk::HAND2));
}

void TLabel::ApplyAlignment() {
  if (!FLabel) return;
  float x = FAlignment == taCenter ? 0.5f : FAlignment == taRightJustify ? 1.0f : 0.0f;
  float y = FLayout == tlCenter ? 0.5f : FLayout == tlBottom ? 1.0f : 0.0f;
  FLabel->set_alignment(x, y);
  FLabel->set_justify(FAlignment == taCenter ? Gtk::JUSTIFY_CENTER
                      : FAlignment == taRightJustify ? Gtk::JUSTIFY_RIGHT : Gtk::JUSTIFY_LEFT);
}

void TLabel::BoundsChanged(int OldWidth, int) {
  if (FLabel) {
    // A wrapped label breaks its lines at the width it was given.
    FLabel->set_size_request(FWordWrap ? std::max(1, Width()) : -1, -1);
    // A new width given while GTK lays the window out would be drawn with the old lines, since GTK
    // breaks them again only in its next pass and then redraws nothing: break them now.
    if (FWordWrap) {
      FLabel->size_request();
      TextHeightChanged();
    }
  }
  // Sized to its text, a wrapped label needs another height at another width.
  if (FWordWrap && Width() != OldWidth) AdjustSize();
}

int TLabel::TextOverflow() const {
  // A label sized to its text, or one not yet made, asks its parent for nothing.
  if (!FLabel || !FWordWrap || FAutoSize || FCaption.empty()) return kNoText;
  return FLabel->size_request().height - Height();
}

void TLabel::AdjustSize() {
  if (!FAutoSize) return;
  // An aligned label moves its neighbours at once; any other is measured when its size is needed.
  if (Align() == alNone)
    DeferAutoSize();
  else
    AutoSizeNow();
}

std::pair<int, int> TLabel::MeasureText(int* TextWidth) const {
  // A fresh label: one reused would keep the text layout of the font it had before.
  Gtk::Label m;
  ShowText(m);
  m.set_size_request(FWordWrap ? std::max(1, Width()) : -1, -1);
  return MeasureAside(m, m, [&] {
    int h = 0;
    if (TextWidth) m.get_layout()->get_pixel_size(*TextWidth, h);
  });
}

void TLabel::AutoSizeNow() {
  if (!FAutoSize) return;
  int w = 0, h = 0;
  if (FLabel) {
    Gtk::Requisition r = FLabel->size_request();
    w = r.width;
    h = r.height;
  } else {
    TMeasureKey key{FCaption, Font(), FShowAccelChar, FWordWrap, FEndEllipsis, FWordWrap ? Width() : 0};
    std::tie(w, h) = Measured.Get(key, [this] { return MeasureText(nullptr); });
  }
  SetBounds(Left(), Top(), FWordWrap || FEndEllipsis ? Width() : w, h);
}

int TLabel::TextWidth() const {
  int w = 0, h = 0;
  if (FLabel)
    FLabel->get_layout()->get_pixel_size(w, h);
  else
    MeasureText(&w);
  return w;
}
