#pragma once
#include <gtkmm.h>
#include <string>
#include <string_view>

// How the text editor shows bytes that its text buffer cannot hold (invalid UTF-8, NUL, line breaks
// inside a line): as the private-use characters U+F700 + byte, marked, and turned back on reading.
class TSynEditBytes {
public:
  explicit TSynEditBytes(const Glib::RefPtr<Gtk::TextBuffer>& Buffer);
  static std::string ToDisplay(std::string_view Bytes);
  static std::string ToBytes(const std::string& Display);
  // Marks the stand-ins of Text, just inserted at the character offset Offset.
  void Mark(int Offset, const Glib::ustring& Text);

private:
  Glib::RefPtr<Gtk::TextBuffer> FBuffer;
  Glib::RefPtr<Gtk::TextTag> FTag;
};
