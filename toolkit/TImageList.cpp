/*
 * Produces the pixbufs behind image lists. A name starting with "gtk-" is rendered from the
 * default GTK icon factory; other names look up a Cairo drawing in a fixed table, drawn in a unit
 * square scaled to the requested size. Render caches every pixbuf by name and size in a
 * process-wide map. TImageList keeps the names and the rendered pixbufs side by side, and a size
 * change renders all the names again.
 */
#include "TImageList.h"
#include <gtk/gtk.h>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include "TImageListAccess.h"

struct TImageList::TPixbufs {
  std::vector<Glib::RefPtr<Gdk::Pixbuf>> Items;
};

namespace {
using TDrawing = std::function<void(const Cairo::RefPtr<Cairo::Context>&)>;

// Four quarter arcs run clockwise from the top-right corner. begin_new_sub_path keeps the first
// arc from being joined by a line to an earlier current point.
void RoundedRect(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double w, double h, double r) {
  cr->begin_new_sub_path();
  cr->arc(x + w - r, y + r, r, -M_PI / 2, 0);
  cr->arc(x + w - r, y + h - r, r, 0, M_PI / 2);
  cr->arc(x + r, y + h - r, r, M_PI / 2, M_PI);
  cr->arc(x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cr->close_path();
}

// Drawings in a unit square; the caller scales them to the picture's size.
void FlagFrame(const Cairo::RefPtr<Cairo::Context>& cr) {
  cr->rectangle(0.04, 0.2, 0.92, 0.6);
  cr->set_source_rgb(0.35, 0.35, 0.35);
  cr->set_line_width(0.03);
  cr->stroke();
}

void DrawFlagDE(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double stripe[3][3] = {{0, 0, 0}, {0.87, 0, 0}, {1, 0.8, 0}};
  for (int i = 0; i < 3; ++i) {
    cr->rectangle(0.04, 0.2 + 0.2 * i, 0.92, 0.2);
    cr->set_source_rgb(stripe[i][0], stripe[i][1], stripe[i][2]);
    cr->fill();
  }
  FlagFrame(cr);
}

void DrawFlagEN(const Cairo::RefPtr<Cairo::Context>& cr) {
  // The clip keeps the crosses inside the flag; restore lifts it before FlagFrame, so the frame's
  // stroke is not cut.
  cr->save();
  cr->rectangle(0.04, 0.2, 0.92, 0.6);
  cr->clip();
  cr->set_source_rgb(0.0, 0.14, 0.49);
  cr->paint();
  auto cross = [&](double width, double r, double g, double b, bool diagonal) {
    cr->set_source_rgb(r, g, b);
    cr->set_line_width(width);
    if (diagonal) {
      cr->move_to(0.04, 0.2); cr->line_to(0.96, 0.8);
      cr->move_to(0.96, 0.2); cr->line_to(0.04, 0.8);
    } else {
      cr->move_to(0.5, 0.2); cr->line_to(0.5, 0.8);
      cr->move_to(0.04, 0.5); cr->line_to(0.96, 0.5);
    }
    cr->stroke();
  };
  // Each wide white stroke is drawn before the narrower coloured one, so every coloured cross
  // keeps a white border.
  cross(0.13, 1, 1, 1, true);
  cross(0.05, 0.8, 0.07, 0.18, true);
  cross(0.2, 1, 1, 1, false);
  cross(0.11, 0.8, 0.07, 0.18, false);
  cr->restore();
  FlagFrame(cr);
}

void DrawBerry(const Cairo::RefPtr<Cairo::Context>& cr) {
  // Drupelets in rows that narrow towards the bottom.
  const double rows[][3] = {{0.36, 3, 0.2}, {0.52, 4, 0.16}, {0.67, 3, 0.16}, {0.8, 2, 0.16}};
  for (const auto& row : rows) {
    // Each row is {y, count, spacing}, and x0 centres the row. For {0.52, 4, 0.16}, x0 = 0.5 -
    // 3*0.16/2 = 0.26, giving centres at 0.26, 0.42, 0.58 and 0.74.
    int n = static_cast<int>(row[1]);
    double x0 = 0.5 - (n - 1) * row[2] / 2;
    for (int i = 0; i < n; ++i) {
      double x = x0 + i * row[2];
      cr->arc(x, row[0], 0.095, 0, 2 * M_PI);
      cr->set_source_rgb(0.78, 0.05, 0.3);
      // fill_preserve keeps the circle's path for the outline stroke; a small highlight circle
      // follows up and to the left.
      cr->fill_preserve();
      cr->set_source_rgb(0.45, 0.0, 0.15);
      cr->set_line_width(0.025);
      cr->stroke();
      cr->arc(x - 0.03, row[0] - 0.03, 0.025, 0, 2 * M_PI);
      cr->set_source_rgba(1, 1, 1, 0.7);
      cr->fill();
    }
  }
  cr->set_source_rgb(0.2, 0.6, 0.15);
  // side -1 and side 1 mirror the leaf around x = 0.5.
  for (int side = -1; side <= 1; side += 2) {
    cr->move_to(0.5, 0.24);
    cr->curve_to(0.5 + side * 0.1, 0.02, 0.5 + side * 0.35, 0.08, 0.5 + side * 0.33, 0.2);
    cr->curve_to(0.5 + side * 0.25, 0.26, 0.5 + side * 0.1, 0.27, 0.5, 0.24);
    cr->fill();
  }
}

void DrawBoard(const Cairo::RefPtr<Cairo::Context>& cr) {
  RoundedRect(cr, 0.06, 0.18, 0.88, 0.64, 0.06);
  cr->set_source_rgb(0.1, 0.55, 0.25);
  cr->fill_preserve();
  cr->set_source_rgb(0.05, 0.3, 0.12);
  cr->set_line_width(0.03);
  cr->stroke();
  cr->set_source_rgb(0.85, 0.7, 0.2);
  for (int i = 0; i < 8; ++i) {
    cr->rectangle(0.14 + i * 0.09, 0.22, 0.05, 0.06);
    cr->fill();
  }
  for (int i = 0; i < 3; ++i) {
    cr->rectangle(0.36, 0.44 + i * 0.09, 0.05, 0.04);
    cr->rectangle(0.63, 0.44 + i * 0.09, 0.05, 0.04);
    cr->fill();
  }
  cr->rectangle(0.4, 0.4, 0.24, 0.32);
  cr->set_source_rgb(0.12, 0.12, 0.12);
  cr->fill();
  cr->arc(0.18, 0.7, 0.04, 0, 2 * M_PI);
  cr->arc(0.82, 0.7, 0.04, 0, 2 * M_PI);
  cr->set_source_rgb(0.9, 0.9, 0.85);
  cr->fill();
}

void DrawLogo(const Cairo::RefPtr<Cairo::Context>& cr) {
  // A page of settings with a gear in front of it.
  cr->move_to(0.16, 0.06);
  cr->line_to(0.62, 0.06);
  cr->line_to(0.8, 0.24);
  cr->line_to(0.8, 0.94);
  cr->line_to(0.16, 0.94);
  cr->close_path();
  cr->set_source_rgb(1, 1, 1);
  cr->fill_preserve();
  cr->set_source_rgb(0.3, 0.3, 0.35);
  cr->set_line_width(0.035);
  cr->stroke();
  cr->move_to(0.62, 0.06);
  cr->line_to(0.62, 0.24);
  cr->line_to(0.8, 0.24);
  cr->stroke();
  cr->set_source_rgb(0.35, 0.45, 0.7);
  cr->set_line_width(0.04);
  for (int i = 0; i < 4; ++i) {
    cr->move_to(0.25, 0.22 + i * 0.1);
    cr->line_to(i == 0 ? 0.52 : 0.7, 0.22 + i * 0.1);
  }
  cr->stroke();
  const double cx = 0.66, cy = 0.72;
  // Each tooth is added in a rotated frame. save and restore undo only the transform, so all eight
  // rectangles stay in the path and are filled together with the gear's circle.
  for (int i = 0; i < 8; ++i) {
    cr->save();
    cr->translate(cx, cy);
    cr->rotate(i * M_PI / 4);
    cr->rectangle(-0.045, -0.25, 0.09, 0.1);
    cr->restore();
  }
  cr->arc(cx, cy, 0.18, 0, 2 * M_PI);
  cr->set_source_rgb(0.78, 0.05, 0.3);
  cr->fill();
  cr->arc(cx, cy, 0.07, 0, 2 * M_PI);
  cr->set_source_rgb(1, 1, 1);
  cr->fill();
}

const std::map<std::string, TDrawing>& Drawings() {
  // The table is built on the first call.
  static const std::map<std::string, TDrawing> d = {
      {"vandrel-flag-de", DrawFlagDE}, {"vandrel-flag-en", DrawFlagEN}, {"vandrel-berry", DrawBerry},
      {"vandrel-board", DrawBoard},    {"vandrel-logo", DrawLogo}};
  return d;
}


Glib::RefPtr<Gdk::Pixbuf> RenderStock(const std::string& Name, int Width, int Height) {
  // An empty result makes Render raise its unknown-picture exception.
  GtkIconSet* set = gtk_icon_factory_lookup_default(Name.c_str());
  if (!set) return {};
  // The smallest stock size that covers the picture, scaled down to it exactly.
  const GtkIconSize sizes[] = {GTK_ICON_SIZE_MENU,          GTK_ICON_SIZE_SMALL_TOOLBAR, GTK_ICON_SIZE_BUTTON,
                               GTK_ICON_SIZE_LARGE_TOOLBAR, GTK_ICON_SIZE_DND,           GTK_ICON_SIZE_DIALOG};
  // If no stock size covers the picture, the dialog size is rendered and scaled up.
  GtkIconSize size = GTK_ICON_SIZE_DIALOG;
  for (GtkIconSize s : sizes) {
    int w = 0, h = 0;
    if (gtk_icon_size_lookup(s, &w, &h) && w >= Width && h >= Height) {
      size = s;
      break;
    }
  }
  GdkPixbuf* raw = gtk_icon_set_render_icon(set, gtk_widget_get_default_style(), GTK_TEXT_DIR_LTR,
                                            GTK_STATE_NORMAL, size, nullptr, nullptr);
  if (!raw) return {};
  // Glib::wrap takes over the reference that gtk_icon_set_render_icon returns.
  auto pb = Glib::wrap(raw);
  if (pb->get_width() != Width || pb->get_height() != Height) pb = pb->scale_simple(Width, Height, Gdk::INTERP_BILINEAR);
  return pb;
}
}  // namespace

Glib::RefPtr<Gdk::Pixbuf> TImageListAccess::FromSurface(const Cairo::RefPtr<Cairo::ImageSurface>& s) {
  // flush makes all pending drawing visible in the surface's data before it is read.
  s->flush();
  int w = s->get_width(), h = s->get_height();
  auto pb = Gdk::Pixbuf::create(Gdk::COLORSPACE_RGB, true, 8, w, h);
  const unsigned char* src = s->get_data();
  guint8* dst = pb->get_pixels();
  for (int y = 0; y < h; ++y) {
    // Rows are addressed by stride, since a row may be longer than its pixels.
    const auto* in = reinterpret_cast<const std::uint32_t*>(src + y * s->get_stride());
    guint8* out = dst + y * pb->get_rowstride();
    for (int x = 0; x < w; ++x) {
      // Cairo keeps premultiplied ARGB words; a pixbuf wants straight RGBA bytes.
      std::uint32_t p = in[x];
      unsigned a = p >> 24;
      // un reverses premultiplication with rounding: alpha 128 and channel 64 give (16320 + 64) /
      // 128 = 128. A fully transparent pixel gets 0, with no division.
      auto un = [a](unsigned c) { return a ? static_cast<guint8>((c * 255 + a / 2) / a) : guint8(0); };
      out[4 * x + 0] = un((p >> 16) & 0xFF);
      out[4 * x + 1] = un((p >> 8) & 0xFF);
      out[4 * x + 2] = un(p & 0xFF);
      out[4 * x + 3] = static_cast<guint8>(a);
    }
  }
  return pb;
}

Glib::RefPtr<Gdk::Pixbuf> TImageListAccess::Render(const std::string& PictureName, int Width, int Height) {
  if (Width <= 0 || Height <= 0) throw Exception("Invalid picture size");
  // The same picture is asked for at the same size by lists, buttons and menus alike; a picture is
  // never drawn on after it is made, so one copy serves them all.
  static std::map<std::tuple<std::string, int, int>, Glib::RefPtr<Gdk::Pixbuf>> made;
  auto key = std::make_tuple(PictureName, Width, Height);
  if (auto it = made.find(key); it != made.end()) return it->second;
  Glib::RefPtr<Gdk::Pixbuf> pb;
  // rfind from position 0 is a prefix test.
  if (PictureName.rfind("gtk-", 0) == 0) {
    pb = RenderStock(PictureName, Width, Height);
  } else if (auto it = Drawings().find(PictureName); it != Drawings().end()) {
    auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, Width, Height);
    auto cr = Cairo::Context::create(surface);
    // The unit square covers the whole surface; line widths scale with it, and a size that is not
    // square stretches the drawing.
    cr->scale(Width, Height);
    it->second(cr);
    pb = TImageListAccess::FromSurface(surface);
  }
  // A failed stock lookup and an unknown name both end here; nothing is cached for them.
  if (!pb) throw Exception("Unknown picture \"" + PictureName + "\"");
  made.emplace(std::move(key), pb);
  return pb;
}

void TImageListAccess::Check(const std::string& PictureName) {
  bool known = PictureName.rfind("gtk-", 0) == 0 ? gtk_icon_factory_lookup_default(PictureName.c_str()) != nullptr
                                                 : Drawings().count(PictureName) > 0;
  if (!known) throw Exception("Unknown picture \"" + PictureName + "\"");
}

Glib::RefPtr<Gdk::Pixbuf> TImageListAccess::Pixbuf(const TImageList* List, int Index) {
  if (!List || Index < 0 || Index >= List->Count()) return {};
  return List->FPixbufs->Items[static_cast<size_t>(Index)];
}

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner), FPixbufs(std::make_unique<TPixbufs>()) {}

TImageList::~TImageList() = default;

void TImageList::SetWidth(int Value) {
  if (Value == FWidth) return;
  FWidth = Value;
  Render();
}

void TImageList::SetHeight(int Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  Render();
}

int TImageList::Add(const std::string& PictureName) {
  // Render runs before anything is appended, so when it throws, the names and pixbufs stay in
  // step.
  FPixbufs->Items.push_back(TImageListAccess::Render(PictureName, FWidth, FHeight));
  FNames.push_back(PictureName);
  return Count() - 1;
}

void TImageList::Clear() {
  FNames.clear();
  FPixbufs->Items.clear();
}

void TImageList::Render() {
  std::vector<Glib::RefPtr<Gdk::Pixbuf>> items;
  // The new pixbufs go into a local vector first, so an exception from Render leaves the old ones
  // in place.
  for (const std::string& n : FNames) items.push_back(TImageListAccess::Render(n, FWidth, FHeight));
  FPixbufs->Items = std::move(items);
}
