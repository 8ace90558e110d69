// The yardstick of start-up: an empty gtkmm window of the main window's size, shown until mapped.
// With --label-and-picture it shows one label and one toolbar picture: the least any window with
// text and a themed picture pays (the fonts and the icon theme are loaded on first use).
#include <gtkmm.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {
// Hands the peak memory so far to the benchmark, which cannot see it once this process ends.
void ReportPeak() {
  const char* to = std::getenv("VANDREL_BENCH_PEAK");
  if (!to) return;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) std::ofstream(to) << line.substr(6) << '\n';
}
}  // namespace

int main(int argc, char** argv) {
  Gtk::Main kit(argc, argv);
  Gtk::Window window;
  window.move(430, 58);
  window.resize(1164, 885);
  Gtk::VBox box;
  Gtk::Image picture(Gtk::Stock::OPEN, Gtk::ICON_SIZE_LARGE_TOOLBAR);
  Gtk::Label label("Öffnen");
  if (argc > 1 && std::strcmp(argv[1], "--label-and-picture") == 0) {
    box.pack_start(picture, Gtk::PACK_SHRINK);
    box.pack_start(label, Gtk::PACK_SHRINK);
    window.add(box);
    box.show_all();
  }
  window.signal_map_event().connect([](GdkEventAny*) {
    ReportPeak();
    std::_Exit(0);  // start-up ends here; tearing down is not part of it
    return false;
  });
  window.show();
  Gtk::Main::run();
  return 1;
}
