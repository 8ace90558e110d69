#pragma once
#include <gtkmm.h>
#include <unordered_map>
#include "TSynEditStore.h"

// A line's change bar: unchanged, changed since loading or the last save, or saved since.
enum TLineState : unsigned char { lsNone, lsChanged, lsSaved };

// The text editor's gutter, drawn in the view's left border: line numbers and the change bar.
class TSynEditGutter {
public:
  explicit TSynEditGutter(Gtk::TextView& View) : FView(View) {}
  // Widens the numbers for LineCount lines where needed and redraws.
  void Changed(int LineCount);
  // The numbers are measured and shaped again in the new style's font.
  void StyleChanged();
  // Draws the buffer's lines as the document lines from Top; TopPixels and BottomPixels are the
  // room kept on the first and last line for the lines outside the buffer.
  bool Draw(GdkEventExpose* Event, const TSynEditStore& Store, int Top, int TopPixels, int BottomPixels);

private:
  int DigitWidth();
  const Glib::RefPtr<Pango::Layout>& NumberLayout(int Number);

  Gtk::TextView& FView;
  // Line numbers shaped once: every redraw of the gutter asks for the same numbers again.
  std::unordered_map<int, Glib::RefPtr<Pango::Layout>> FNumberLayouts;
  static constexpr size_t kKeptNumbers = 512;  // a few screens full, even on a tall screen
  int FNumberWidth = 0;
  int FDigitWidth = 0;  // 0 until measured with the present style
};
