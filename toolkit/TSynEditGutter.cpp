/*
 * Draws line numbers and the change bar in the text view's left border window. Changed sets the
 * border's width from the number of digits the line count needs; Draw paints on each expose. The
 * width of a digit and the shaped number layouts are cached; StyleChanged drops both so the next
 * use measures again in the new font. Top maps buffer lines to document lines, and the store
 * supplies each line's state.
 */
#include "TSynEditGutter.h"
#include <algorithm>
#include <string>
#include "TGraphics.h"

namespace {
// Gutter columns from the left, in pixels; the line numbers take at least kNumbers.
constexpr int kMarks = 24, kNumbers = 21, kChangeBar = 4, kSeparator = 2, kFolding = 10;
constexpr TColor kChangedColor = 59900;  // 0x00E9FC: yellow
constexpr TColor kSavedColor = clGreen;

void SetSource(const Cairo::RefPtr<Cairo::Context>& Cr, TColor Color) {
  Gdk::Color c(ColorToHtml(Color));
  Cr->set_source_rgb(c.get_red_p(), c.get_green_p(), c.get_blue_p());
}
}  // namespace

int TSynEditGutter::DigitWidth() {
  // A width of 0 means not measured yet.
  if (FDigitWidth == 0) {
    Glib::RefPtr<Pango::Layout> l = FView.create_pango_layout("0");
    int h = 0;
    l->get_pixel_size(FDigitWidth, h);
  }
  return FDigitWidth;
}

void TSynEditGutter::StyleChanged() {
  FDigitWidth = 0;
  FNumberLayouts.clear();
}

void TSynEditGutter::Changed(int LineCount) {
  int digits = 2;
  // Starts at two digits and adds one for each decimal digit of LineCount / 100: 99 lines give 2,
  // 100 give 3, 12345 give 5.
  for (int n = std::max(1, LineCount) / 100; n > 0; n /= 10) ++digits;
  // With a digit width of 8 and 5 digits, the numbers take 41 pixels; kNumbers is the least they
  // take.
  int width = std::max(kNumbers, digits * DigitWidth() + 1);
  if (width != FNumberWidth) {
    FNumberWidth = width;
    // The border is the sum of the columns: 24 + 41 + 4 + 2 + 10 = 81 in that example. It is set
    // only when the width changes.
    FView.set_border_window_size(Gtk::TEXT_WINDOW_LEFT, kMarks + width + kChangeBar + kSeparator + kFolding);
  }
  // The gutter is repainted even when its width is unchanged, since line numbers and states may
  // have moved.
  if (Glib::RefPtr<Gdk::Window> w = FView.get_window(Gtk::TEXT_WINDOW_LEFT)) w->invalidate(false);
}

const Glib::RefPtr<Pango::Layout>& TSynEditGutter::NumberLayout(int Number) {
  if (auto it = FNumberLayouts.find(Number); it != FNumberLayouts.end()) return it->second;
  // At 512 entries the whole cache is dropped, which bounds its size; scrolling then shapes the
  // numbers again.
  if (FNumberLayouts.size() >= kKeptNumbers) FNumberLayouts.clear();
  return FNumberLayouts.emplace(Number, FView.create_pango_layout(std::to_string(Number))).first->second;
}

bool TSynEditGutter::Draw(GdkEventExpose* Event, const TSynEditStore& Store, int Top, int TopPixels, int BottomPixels) {
  Glib::RefPtr<Gdk::Window> win = FView.get_window(Gtk::TEXT_WINDOW_LEFT);
  // Expose events for the view's other windows are left to the view.
  if (!win || Event->window != win->gobj()) return false;
  int width = 0, height = 0;
  win->get_size(width, height);
  Cairo::RefPtr<Cairo::Context> cr = win->create_cairo_context();
  cr->rectangle(Event->area.x, Event->area.y, Event->area.width, Event->area.height);
  cr->clip();
  // Marks and numbers on button face, the change bar, a separator line, then the folding column.
  const int bar = kMarks + FNumberWidth, separator = bar + kChangeBar;
  // The change bar starts at x = bar, and separator is where the 1-pixel gray line is drawn.
  SetSource(cr, clBtnFace);
  cr->rectangle(0, 0, separator, height);
  cr->fill();
  SetSource(cr, clGray);
  cr->rectangle(separator, 0, 1, height);
  cr->fill();
  SetSource(cr, clWindow);
  // Everything right of the gray line, the folding column included, gets the window colour.
  cr->rectangle(separator + 1, 0, width - separator - 1, height);
  cr->fill();

  Glib::RefPtr<Gtk::TextBuffer> buffer = FView.get_buffer();
  Gdk::Rectangle visible;
  FView.get_visible_rect(visible);
  Gtk::TextIter first;
  int top = 0;
  // Drawing starts at the first line visible at the top of the view.
  FView.get_line_at_y(first, visible.get_y(), top);
  for (int line = first.get_line(), count = buffer->get_line_count(); line < count; ++line) {
    Gtk::TextIter it = buffer->get_iter_at_line(line);
    int y = 0, h = 0;
    FView.get_line_yrange(it, y, h);
    // Stops at the first line that starts below the visible area.
    if (y > visible.get_y() + visible.get_height()) break;
    // The room for the lines outside the window is no part of the line's own height.
    if (line == 0 && h >= TopPixels) {
      y += TopPixels;
      h -= TopPixels;
    }
    // The room kept for lines after the buffer is taken off the last line's bar height.
    if (line == count - 1 && h >= BottomPixels) h -= BottomPixels;
    int wx = 0, wy = 0;
    FView.buffer_to_window_coords(Gtk::TEXT_WINDOW_LEFT, 0, y, wx, wy);
    // Numbers count from 1 and are offset by Top, the document line of the buffer's first line.
    const Glib::RefPtr<Pango::Layout>& layout = NumberLayout(Top + line + 1);
    int lw = 0, lh = 0;
    layout->get_pixel_size(lw, lh);
    SetSource(cr, clBlack);
    // Each number is right-aligned to end one pixel before the change bar.
    cr->move_to(bar - 1 - lw, wy);
    layout->show_in_cairo_context(cr);
    // Buffer lines past the end of the store get no bar.
    unsigned char state = Top + line < Store.Count() ? Store.State(Top + line) : static_cast<unsigned char>(lsNone);
    if (state != lsNone) {
      SetSource(cr, state == lsChanged ? kChangedColor : kSavedColor);
      cr->rectangle(bar, wy, kChangeBar, h);
      cr->fill();
    }
  }
  // False lets the view's own handler run after the gutter is drawn.
  return false;
}
