// Build tool: writes the program's icon as PNG files in the hicolor theme's layout,
// <folder>/<n>x<n>/apps/vandrel.png for each size given.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <gtkmm.h>
#include "TApplicationIcon.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s folder size...\n", argv[0]);
    return 2;
  }
  Gtk::Main::init_gtkmm_internals();  // the pixbuf wrappers, without a display
  try {
    for (int i = 2; i < argc; ++i) {
      int n = std::atoi(argv[i]);
      if (n <= 0) throw Glib::Error(G_FILE_ERROR, 0, std::string("not a size: ") + argv[i]);
      std::string dir = Glib::build_filename(argv[1], std::to_string(n) + "x" + std::to_string(n), "apps");
      if (g_mkdir_with_parents(dir.c_str(), 0755) != 0) throw Glib::Error(G_FILE_ERROR, 0, "cannot create " + dir);
      TApplicationIcon::Drawn(n)->save(Glib::build_filename(dir, "vandrel.png"), "png");
    }
  } catch (const Glib::Error& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what().c_str());
    return 1;
  }
  return 0;
}
