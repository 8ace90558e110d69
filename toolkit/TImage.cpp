/*
 * Shows a picture in a Gtk::Image control. The loaded pixbuf is kept unchanged in a TImagePicture.
 * Each change of the picture, of the size, or of the Center, Proportional and Stretch settings
 * calls Render, which hands the widget a scaled copy when scaling is needed.
 */
#include "TImage.h"
#include <gtkmm.h>
#include <algorithm>
#include <cmath>
#include "TApplicationIcon.h"

// The picture as loaded; the widget shows it scaled to the control.
class TImagePicture {
public:
  Glib::RefPtr<Gdk::Pixbuf> Pixbuf;
};

TImage::TImage(TComponent* AOwner) : TControl(AOwner), FPicture(new TImagePicture) {
  SetWidget(new Gtk::Image);
  SetBounds(0, 0, 90, 90);
  Render();
}

TImage::~TImage() = default;

void TImage::SetCenter(bool Value) {
  if (Value == FCenter) return;
  FCenter = Value;
  Render();
}

void TImage::SetProportional(bool Value) {
  if (Value == FProportional) return;
  FProportional = Value;
  Render();
}

void TImage::SetStretch(bool Value) {
  if (Value == FStretch) return;
  FStretch = Value;
  Render();
}

void TImage::SetPictureFromApplicationIcon() {
  FPicture->Pixbuf = TApplicationIcon::Pixbuf()->copy();
  Render();
}

void TImage::ClearPicture() {
  FPicture->Pixbuf.reset();
  Render();
}

bool TImage::HasPicture() const { return static_cast<bool>(FPicture->Pixbuf); }
int TImage::PictureWidth() const { return FPicture->Pixbuf ? FPicture->Pixbuf->get_width() : 0; }
int TImage::PictureHeight() const { return FPicture->Pixbuf ? FPicture->Pixbuf->get_height() : 0; }

void TImage::BoundsChanged(int, int) { Render(); }

void TImage::Render() {
  auto* image = static_cast<Gtk::Image*>(EnsureWidget());
  float align = FCenter ? 0.5f : 0.0f;
  image->set_alignment(align, align);
  const auto& pb = FPicture->Pixbuf;
  if (!pb) {
    image->clear();
    return;
  }
  int pw = pb->get_width(), ph = pb->get_height();
  int w = std::max(1, Width()), h = std::max(1, Height());
  int dw = pw, dh = ph;
  // Proportional without Stretch only shrinks: a 200x100 picture in a 90x90 control scales by
  // min(0.45, 0.9) to 90x45, while a 50x50 picture stays as it is. Stretch without Proportional
  // fills the control.
  if (FStretch || (FProportional && (pw > w || ph > h))) {
    if (FProportional) {
      double scale = std::min(double(w) / pw, double(h) / ph);
      dw = std::max(1, int(std::lround(pw * scale)));
      dh = std::max(1, int(std::lround(ph * scale)));
    } else {
      dw = w;
      dh = h;
    }
  }
  // The loaded pixbuf itself is set when no scaling is needed.
  image->set(dw == pw && dh == ph ? pb : pb->scale_simple(dw, dh, Gdk::INTERP_BILINEAR));
}
