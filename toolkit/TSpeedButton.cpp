/*
 * A speed button is a GTK toggle button holding an alignment, a box, then picture and caption;
 * ArrangeContent rebuilds the box for the layout and ApplyMargin places it. The pressed state is
 * FDown's, not GTK's: after every GTK click ApplyDown puts the toggle back, with FSetting held so
 * that echo is ignored. An action link reports action changes to ActionChanged as a bit mask, and
 * Click runs the action or else OnClick.
 */
#include "TSpeedButton.h"
#include <gtkmm.h>
#include "GtkText.h"
#include <algorithm>
#include "TActionLink.h"
#include "TApplication.h"
#include "TImageList.h"
#include "TImageListAccess.h"
#include "TWinControl.h"

namespace {
constexpr int Spacing = 4;  // between picture and caption
}  // namespace

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TControl(AOwner),
      FButton(new Gtk::ToggleButton),
      FAlign(Gtk::manage(new Gtk::Alignment(0.5f, 0.5f, 0.0f, 0.0f))),
      FLabel(Gtk::manage(new Gtk::Label)),
      FImage(Gtk::manage(new Gtk::Image)),
      FLink(std::make_unique<TActionLink>([this](unsigned What, const std::string& Old) { ActionChanged(What, Old); })) {
  // A speed button is flat, has no inner border of its own and never takes the keyboard focus.
  static const bool styled = [] {
    // The static's initializer parses this style once per program; it applies to widgets given the
    // name set below.
    gtk_rc_parse_string(
        "style \"vandrel-speedbutton\" { GtkButton::inner-border = {0, 0, 0, 0} }\n"
        "widget \"*.vandrel-speedbutton\" style \"vandrel-speedbutton\"\n");
    return true;
  }();
  (void)styled;
  FButton->set_name("vandrel-speedbutton");
  FButton->set_relief(Gtk::RELIEF_NONE);
  FButton->set_focus_on_click(false);
  FButton->unset_flags(Gtk::CAN_FOCUS);
  FButton->add(*FAlign);
  FAlign->show();
  FLabel->set_mnemonic_widget(*FButton);
  ArrangeContent();
  FButton->signal_clicked().connect([this] { Clicked(); });
  // A new style may change the frame thickness and inner border that the margin is counted from.
  FButton->signal_style_changed().connect([this](const Glib::RefPtr<Gtk::Style>&) { ApplyMargin(); });
  SetWidget(FButton);
  SetBounds(Left(), Top(), 23, 22);
}

TSpeedButton::~TSpeedButton() {
  // Teardown silences the guard, the action link and OnClick before the widgets go.
  FSetting.HoldForGood();
  FLink.reset();
  OnClick = nullptr;
}

Gtk::Widget* TSpeedButton::FontWidget() const { return FLabel; }

TAction* TSpeedButton::Action() const { return FLink->Action(); }

void TSpeedButton::SetAction(TAction* Value) { FLink->SetAction(Value); }

void TSpeedButton::ActionChanged(unsigned What, const std::string& OldText) {
  TAction* a = FLink->Action();
  if (!a) return;
  if (What & acBound) {
    // On binding, the action fills only a caption or hint that is still empty.
    if (FCaption.empty()) SetCaption(a->Caption());
    if (Hint().empty()) SetHint(a->Hint());
  } else {
    // Later, text follows the action only while it still equals the action's old text, so text set
    // by hand stays.
    if ((What & acCaption) && FCaption == OldText) SetCaption(a->Caption());
    if ((What & acHint) && Hint() == OldText) SetHint(a->Hint());
  }
  if (What & acEnabled) SetEnabled(a->Enabled());
  if (What & acImage) UpdatePicture();
}

void TSpeedButton::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  FLabel->set_text_with_mnemonic(GtkMnemonic(Value));
  FLabel->set_visible(!Value.empty());
}

void TSpeedButton::SetGlyph(const std::string& PictureName, int Width, int Height) {
  if (PictureName == FGlyph && Width == FGlyphWidth && Height == FGlyphHeight) return;
  // Rendering first lets a bad name throw before any field changes, keeping the previous glyph.
  if (!PictureName.empty()) TImageListAccess::Render(PictureName, Width, Height);  // an unknown name fails here
  FGlyph = PictureName;
  FGlyphWidth = Width;
  FGlyphHeight = Height;
  UpdatePicture();
}

void TSpeedButton::UpdatePicture() {
  Glib::RefPtr<Gdk::Pixbuf> pb;
  if (!FGlyph.empty()) {
    // An own glyph wins over the action's image.
    pb = TImageListAccess::Render(FGlyph, FGlyphWidth, FGlyphHeight);
  } else if (TAction* a = FLink->Action()) {
    pb = TImageListAccess::Pixbuf(a->ActionList() ? a->ActionList()->Images() : nullptr, a->ImageIndex());
  }
  if (pb) {
    FImage->set(pb);
    FImage->show();
  } else {
    FImage->clear();
    FImage->hide();
  }
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
  if (Value == FLayout) return;
  FLayout = Value;
  ArrangeContent();
}

void TSpeedButton::SetMargin(int Value) {
  if (Value == FMargin) return;
  FMargin = Value;
  ArrangeContent();
}

void TSpeedButton::ArrangeContent() {
  bool vertical = FLayout == blGlyphTop || FLayout == blGlyphBottom;
  // Picture and caption move into a new box; keep them alive while they have no parent.
  FImage->reference();
  FLabel->reference();
  if (FBox) {
    FBox->remove(*FImage);
    FBox->remove(*FLabel);
    FAlign->remove();
  }
  FBox = vertical ? static_cast<Gtk::Box*>(Gtk::manage(new Gtk::VBox(false, Spacing)))
                  : static_cast<Gtk::Box*>(Gtk::manage(new Gtk::HBox(false, Spacing)));
  bool glyphFirst = FLayout == blGlyphLeft || FLayout == blGlyphTop;
  FBox->pack_start(glyphFirst ? static_cast<Gtk::Widget&>(*FImage) : *FLabel, Gtk::PACK_SHRINK);
  FBox->pack_start(glyphFirst ? static_cast<Gtk::Widget&>(*FLabel) : *FImage, Gtk::PACK_SHRINK);
  FImage->unreference();
  FLabel->unreference();
  FAlign->add(*FBox);
  FBox->show();
  ApplyMargin();
}

void TSpeedButton::ApplyMargin() {
  // The margin counts from the button's edge, inside which GTK draws its frame.
  GtkBorder* inner = nullptr;
  gtk_widget_style_get(GTK_WIDGET(FButton->gobj()), "inner-border", &inner, nullptr);
  bool vertical = FLayout == blGlyphTop || FLayout == blGlyphBottom;
  // Frame is the style's thickness plus the inner border on the glyph side, 1 without one.
  // Horizontal, thickness 2, inner border 0 and Margin 6 give pad 4.
  int frame = (vertical ? FButton->get_style()->get_ythickness() : FButton->get_style()->get_xthickness()) +
              (inner ? (vertical ? inner->top : inner->left) : 1);
  if (inner) gtk_border_free(inner);
  int pad = FMargin < 0 ? 0 : std::max(0, FMargin - frame);
  float x = 0.5f, y = 0.5f;
  guint top = 0, bottom = 0, left = 0, right = 0;
  // The alignment pushes the content to the glyph's side; a negative Margin keeps it centred with
  // no padding.
  if (FMargin >= 0) {
    switch (FLayout) {
      case blGlyphLeft: x = 0.0f; left = pad; break;
      case blGlyphRight: x = 1.0f; right = pad; break;
      case blGlyphTop: y = 0.0f; top = pad; break;
      case blGlyphBottom: y = 1.0f; bottom = pad; break;
    }
  }
  FAlign->set(x, y, 0.0f, 0.0f);
  FAlign->set_padding(top, bottom, left, right);
}

void TSpeedButton::SetGroupIndex(int Value) {
  if (Value == FGroupIndex) return;
  FGroupIndex = Value;
  // Leaving all groups releases the button.
  if (Value == 0 && FDown) {
    FDown = false;
    ApplyDown();
  }
}

void TSpeedButton::SetDown(bool Value) {
  if (FGroupIndex == 0) Value = false;
  // Only pressing goes on: equal values and releasing a down button stop here.
  if (Value == FDown || (FDown && !Value)) return;
  FDown = true;
  ApplyDown();
  if (!Parent()) return;
  // Siblings of the same parent and group index that are down are released.
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
    if (other && other != this && other->FGroupIndex == FGroupIndex && other->FDown) {
      other->FDown = false;
      other->ApplyDown();
    }
  }
}

void TSpeedButton::ApplyDown() {
  const auto setting = FSetting.Hold();
  FButton->set_active(FDown);
}

void TSpeedButton::Clicked() {
  if (FSetting.Holding()) return;
  // GTK has toggled the button; its pressed state is ours to decide.
  ApplyDown();
  Click();
}

void TSpeedButton::Click() {
  if (!Enabled()) return;
  // Pressing a grouped button puts it down; one already down stays so.
  if (FGroupIndex > 0) SetDown(true);
  // A bound action takes precedence over OnClick.
  if (FLink->Action())
    FLink->Execute();
  else if (OnClick)
    TApplication::Dispatch([this] { OnClick(this); });
}
