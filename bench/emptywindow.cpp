// The yardstick of start-up: an empty gtkmm window of the main window's size, shown until mapped.
#include <gtkmm.h>
#include <cstdlib>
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
  window.signal_map_event().connect([](GdkEventAny*) {
    ReportPeak();
    std::_Exit(0);  // start-up ends here; tearing down is not part of it
    return false;
  });
  window.show();
  Gtk::Main::run();
  return 1;
}
