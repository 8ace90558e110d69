#include "ConfigFiles.h"
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {
const char* const kFixtures[] = {"02-pigen-buster-2019.txt", "09-dietpi-2026.txt", "20-retropie-overclock.txt",
                                 "31-noobs-crlf.txt"};
}

ConfigFiles::ConfigFiles(const std::string& FixturesDir) : FStock(FixturesDir + "/" + kFixtures[0]) {
  for (const char* name : kFixtures) {
    std::ifstream in(FixturesDir + "/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read fixture " + std::string(name));
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      FPool.push_back(line);
    }
  }
}

std::vector<std::string> ConfigFiles::Make(size_t Count) const {
  std::vector<std::string> out;
  out.reserve(Count);
  size_t next = 0;
  while (out.size() < Count) {
    size_t at = out.size() % 100;
    // Settings for one board kind, then back to every board, as real files do.
    if (at == 60)
      out.push_back((out.size() / 100) % 2 ? "[pi4]" : "[pi3]");
    else if (at == 80)
      out.push_back("[all]");
    else
      out.push_back(FPool[next++ % FPool.size()]);
  }
  return out;
}

void ConfigFiles::Write(const std::string& Path, size_t Count) const {
  std::ostringstream text;
  for (const std::string& l : Make(Count)) text << l << '\n';
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out << text.str();
  if (!out.flush()) throw std::runtime_error("cannot write " + Path);
}
