#pragma once
#include <gtkmm.h>
#include <string>

class TImageList;

// The pictures of the toolkit as GTK pixbufs; only toolkit sources include this header.
class TImageListAccess {
public:
  // The picture at Index, or null when List is null or holds no such index.
  static Glib::RefPtr<Gdk::Pixbuf> Pixbuf(const TImageList* List, int Index);
  // A named picture (see TImageList) at the given size; an unknown name raises Exception.
  static Glib::RefPtr<Gdk::Pixbuf> Render(const std::string& PictureName, int Width, int Height);
  // Raises Exception for a name Render does not know, without drawing anything.
  static void Check(const std::string& PictureName);
  // A cairo drawing as a pixbuf.
  static Glib::RefPtr<Gdk::Pixbuf> FromSurface(const Cairo::RefPtr<Cairo::ImageSurface>& Surface);
};
