#include "TLabel.h"
#include <gtkmm.h>
#include "GtkText.h"

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner), FLabel(new Gtk::Label) {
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
  SetWidget(box);
  ApplyAlignment();
  AdjustSize();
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

void TLabel::ApplyCaption() {
  if (FShowAccelChar)
    FLabel->set_text_with_mnemonic(GtkMnemonic(FCaption));
  else
    FLabel->set_text(FCaption);
  AdjustSize();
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
  FLabel->set_line_wrap(Value);
  FLabel->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  BoundsChanged(Width(), Height());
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
  if (Widget()->get_window()) Widget()->get_window()->set_cursor(Gdk::Cursor(Gdk::HAND2));
}

void TLabel::ApplyAlignment() {
  float x = FAlignment == taCenter ? 0.5f : FAlignment == taRightJustify ? 1.0f : 0.0f;
  float y = FLayout == tlCenter ? 0.5f : FLayout == tlBottom ? 1.0f : 0.0f;
  FLabel->set_alignment(x, y);
  FLabel->set_justify(FAlignment == taCenter ? Gtk::JUSTIFY_CENTER
                      : FAlignment == taRightJustify ? Gtk::JUSTIFY_RIGHT : Gtk::JUSTIFY_LEFT);
}

void TLabel::BoundsChanged(int, int) {
  // A wrapped label breaks its lines at the width it was given.
  FLabel->set_size_request(FWordWrap ? std::max(1, Width()) : -1, -1);
}

void TLabel::AdjustSize() {
  if (!FAutoSize) return;
  // An aligned label moves its neighbours at once; any other is measured when its size is needed.
  if (Align() == alNone)
    DeferAutoSize();
  else
    AutoSizeNow();
}

void TLabel::AutoSizeNow() {
  if (!FAutoSize) return;
  Gtk::Requisition r = FLabel->size_request();
  SetBounds(Left(), Top(), FWordWrap ? Width() : r.width, r.height);
}

int TLabel::TextWidth() const {
  int w = 0, h = 0;
  FLabel->get_layout()->get_pixel_size(w, h);
  return w;
}
