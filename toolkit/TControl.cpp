/*
 * Keeps a control's properties in fields and gives them to its GTK widget whenever that widget
 * exists, so SetWidget applies whatever was set before the widget was made. Bounds change through
 * SetBounds, which realigns the parent for an aligned control, or through SetBoundsQuiet, which
 * the parent's own layout uses. Both of them queue a resize of the parent's box and re-place
 * followers. A size measured from content stays pending until it is asked for, and it is measured
 * before a font or parent change can alter the result.
 */
#include "TControl.h"
#include <gtkmm.h>
#include "TLayoutBox.h"
#include "TWinControl.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  // The parent drops this control from its list before the widget is deleted.
  if (FParent) FParent->RemoveControl(this);
  delete FWidget;
}

void TControl::SetWidget(Gtk::Widget* AWidget) {
  FWidget = AWidget;
  ApplyVisible();
  // Only states that differ from a fresh widget's are pushed.
  if (!FEnabled) FWidget->set_sensitive(false);
  if (FShowHint && !FHint.empty()) ApplyHint();
  if (!(FFont == TFont())) ApplyFont();
  ApplyColor();
}

void TControl::HandleNeeded() {
  if (FWidget) return;
  if (Gtk::Widget* w = CreateWidget()) SetWidget(w);
}

Gtk::Widget* TControl::EnsureWidget() {
  // The parent's children must be set up before this widget can be put into its box.
  if (FParent) {
    FParent->ChildrenNeeded();
    FParent->Attach(this);  // a hidden control was passed over
  }
  HandleNeeded();
  OwnChildrenNeeded();
  return FWidget;
}

void TControl::ResolveSize() const {
  if (!FSizePending) return;
  auto* self = const_cast<TControl*>(this);
  // Clearing the flag first lets AutoSizeNow call SetWidth, whose ResolveSize then returns at once
  // instead of measuring again.
  self->FSizePending = false;
  self->AutoSizeNow();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  ResolveSize();
  // The program's height is recorded even when the bounds stay the same.
  FSetHeight = AHeight;
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  SetBoundsQuiet(ALeft, ATop, AWidth, AHeight);
  if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::MoveTo(int ALeft, int ATop) {
  // A pending, unaligned control, for example a check box moved to (10, 20), keeps its old width
  // and stays pending. An aligned one is measured through SetBounds, because its size moves its
  // neighbours.
  if (FSizePending && FAlign == alNone) {
    if (ALeft != FLeft || ATop != FTop) SetBoundsQuiet(ALeft, ATop, FWidth, FHeight);
    return;
  }
  SetBounds(ALeft, ATop, Width(), Height());
}

void TControl::SetBoundsQuiet(int ALeft, int ATop, int AWidth, int AHeight) {
  int oldW = FWidth, oldH = FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  if (oldW != FWidth || oldH != FHeight) BoundsChanged(oldW, oldH);
  // The box resizes only once the parent has shown its children and this widget exists.
  if (FParent && FWidget && FParent->FChildrenShown) FParent->ClientBox()->queue_resize();
  // A follower of another size, or its leader moved or resized, may need the other line now.
  if (FParent && (FLeads || (FFollows && (oldW != FWidth || oldH != FHeight)))) FParent->PlaceFollowers();
}

void TControl::BoundsChanged(int, int) {}

void TControl::TextHeightChanged() {
  if (FParent) FParent->FitText();
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  // A control hidden while its parent came on screen gets its widget once it is shown.
  if (FVisible && FParent && FParent->FChildrenShown) FParent->Attach(this);
  ApplyVisible();
  if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::ApplyVisible() {
  if (!FWidget) return;
  if (FVisible)
    FWidget->show();
  else
    FWidget->hide();
}

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  if (FWidget) FWidget->set_sensitive(Value);
}

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  if (FParent) FParent->Realign();
}

void TControl::SetFollows(TControl* Leader) {
  if (Leader == FFollows) return;
  FFollows = Leader;
  if (Leader) Leader->FLeads = true;
  if (FParent) FParent->PlaceFollowers();
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (FWidget) ResolveSize();  // measured with the style it had
  if (FParent) FParent->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
}

void TControl::SetHint(const std::string& Value) {
  if (Value == FHint) return;
  FHint = Value;
  ApplyHint();
}

void TControl::SetShowHint(bool Value) {
  if (Value == FShowHint) return;
  FShowHint = Value;
  ApplyHint();
}

void TControl::ApplyHint() {
  if (!FWidget) return;
  // A tooltip needs both ShowHint and a non-empty hint; otherwise any tooltip is switched off.
  if (FShowHint && !FHint.empty())
    FWidget->set_tooltip_text(FHint);
  else
    FWidget->set_has_tooltip(false);
}

void TControl::SetFont(const TFont& Value) {
  if (Value == FFont) return;
  ResolveSize();  // measured with the font it had
  FFont = Value;
  ApplyFont();
  FontChanged();
}

std::pair<int, int> TControl::MeasureAside(Gtk::Widget& W, Gtk::Widget& FontW,
                                           const std::function<void()>& Also) const {
  // One hidden window and box serve every call for the program's life; each call packs W in and
  // removes it again after measuring.
  static auto* window = new Gtk::Window;
  static auto* box = [] {
    auto* b = new Gtk::VBox;
    window->add(*b);
    return b;
  }();
  box->pack_start(W);
  W.show();
  ApplyFontTo(&FontW);
  Gtk::Requisition r = W.size_request();
  if (Also) Also();
  box->remove(W);
  return {r.width, r.height};
}

void TControl::ApplyFont() {
  if (Gtk::Widget* w = FontWidget()) ApplyFontTo(w);
}

void TControl::ApplyFontTo(Gtk::Widget* w) const {
  Pango::FontDescription fd = w->get_style() ? w->get_style()->get_font() : Pango::FontDescription();
  if (!FFont.Name.empty()) fd.set_family(FFont.Name);
  // Height counts device units: 12 gives 12·PANGO_SCALE Pango units. A height of 0 or less keeps
  // the style's size.
  if (FFont.Height > 0) fd.set_absolute_size(FFont.Height * PANGO_SCALE);
  // Weight and slant are always set, so a font without bold or italic resets an inherited one.
  fd.set_weight((FFont.Style & fsBold) ? Pango::WEIGHT_BOLD : Pango::WEIGHT_NORMAL);
  fd.set_style((FFont.Style & fsItalic) ? Pango::STYLE_ITALIC : Pango::STYLE_NORMAL);
  w->modify_font(fd);
  // Underline reaches labels only, through an attribute list; an empty list removes an earlier
  // underline.
  if (auto* label = dynamic_cast<Gtk::Label*>(w)) {
    Pango::AttrList attrs;
    if (FFont.Style & fsUnderline) {
      auto u = Pango::Attribute::create_attr_underline(Pango::UNDERLINE_SINGLE);
      attrs.insert(u);
    }
    label->set_attributes(attrs);
  }
  // clDefault keeps the theme's text colours; any other colour sets both the foreground and the
  // text colour.
  if (FFont.Color != clDefault) {
    Gdk::Color c(ColorToHtml(FFont.Color));
    w->modify_fg(Gtk::STATE_NORMAL, c);
    w->modify_text(Gtk::STATE_NORMAL, c);
  }
}

void TControl::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  ApplyColor();
}

void TControl::ApplyColor() {
  if (!FWidget || FColor == clDefault) return;
  Gdk::Color c(ColorToHtml(FColor));
  FWidget->modify_bg(Gtk::STATE_NORMAL, c);
  FWidget->modify_base(Gtk::STATE_NORMAL, c);
}
