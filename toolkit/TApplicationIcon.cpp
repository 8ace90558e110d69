/*
 * Paints the program's icon with Cairo into a transparent square image and hands it over as a
 * pixbuf: a berry of drupelets under two leaves, with a gear over its lower right. Pixbuf paints
 * it once at the default size and returns that same pixbuf on every later call. Drawn paints it
 * afresh at any size by scaling the 128-unit picture.
 */
#include "TApplicationIcon.h"
#include <cmath>
#include "TImageListAccess.h"

namespace {
void DrawBerry(const Cairo::RefPtr<Cairo::Context>& cr) {
  // Leaves on top.
  cr->set_source_rgb(0.18, 0.58, 0.20);
  for (double side : {-1.0, 1.0}) {
    cr->save();
    cr->translate(56 + side * 14, 24);
    cr->rotate(side * 0.6);
    cr->scale(16, 8);
    cr->arc(0, 0, 1, 0, 2 * M_PI);
    cr->restore();
    cr->fill();
  }
  // Drupelets in rows that narrow towards the bottom.
  const int rows[] = {3, 4, 4, 3, 2};
  const double r = 10;
  for (int row = 0; row < 5; ++row) {
    double y = 42 + row * 16;
    // Centres each row on x 56, with neighbouring drupelets touching: a row of 3 starts at 56 −
    // 2·10 = 36, so its circles sit at 36, 56 and 76.
    double x0 = 56 - (rows[row] - 1) * r;
    for (int i = 0; i < rows[row]; ++i) {
      double x = x0 + i * 2 * r;
      cr->arc(x, y, r, 0, 2 * M_PI);
      cr->set_source_rgb(0.76, 0.07, 0.30);
      cr->fill_preserve();
      cr->set_source_rgb(0.45, 0.02, 0.16);
      cr->set_line_width(1.5);
      cr->stroke();
      // A small pale spot up and to the left of each centre gives the drupelet a highlight.
      cr->arc(x - 3, y - 3, 3, 0, 2 * M_PI);
      cr->set_source_rgba(1, 1, 1, 0.55);
      cr->fill();
    }
  }
}

void DrawGear(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double cx = 96, cy = 96, inner = 18, outer = 25;
  const int teeth = 8;
  cr->begin_new_path();
  // Sixteen arcs of π/8 each alternate between the outer and inner radius, and Cairo joins each
  // arc to the previous one with a straight line, which forms the flanks of eight teeth.
  for (int i = 0; i < teeth * 2; ++i) {
    double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
    double rad = (i % 2 == 0) ? outer : inner;
    cr->arc(cx, cy, rad, a0, a1);
  }
  cr->close_path();
  cr->set_source_rgb(0.45, 0.47, 0.50);
  cr->fill_preserve();
  cr->set_source_rgb(0.25, 0.26, 0.28);
  cr->set_line_width(2);
  cr->stroke();
  cr->arc(cx, cy, 7, 0, 2 * M_PI);
  cr->set_source_rgb(0.93, 0.93, 0.93);
  cr->fill();
}

}  // namespace

Glib::RefPtr<Gdk::Pixbuf> TApplicationIcon::Pixbuf() {
  static Glib::RefPtr<Gdk::Pixbuf> icon;
  if (!icon) icon = Drawn(Size);
  return icon;
}

Glib::RefPtr<Gdk::Pixbuf> TApplicationIcon::Drawn(int Pixels) {
  auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, Pixels, Pixels);
  auto cr = Cairo::Context::create(surface);
  cr->set_operator(Cairo::OPERATOR_CLEAR);
  cr->paint();
  cr->set_operator(Cairo::OPERATOR_OVER);
  // Drawn in the coordinates of the default size, so every size shows the same picture.
  cr->scale(double(Pixels) / Size, double(Pixels) / Size);
  DrawBerry(cr);
  DrawGear(cr);
  return TImageListAccess::FromSurface(surface);
}
