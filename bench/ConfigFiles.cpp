#include "ConfigFiles.h"
#include <fstream>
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

const std::string& ConfigFiles::LineAt(size_t Index, size_t& Next) const {
  static const std::string kPi4 = "[pi4]", kPi3 = "[pi3]", kAll = "[all]";
  size_t at = Index % 100;
  // Settings for one board kind, then back to every board, as real files do.
  if (at == 60) return (Index / 100) % 2 ? kPi4 : kPi3;
  if (at == 80) return kAll;
  return FPool[Next++ % FPool.size()];
}

std::vector<std::string> ConfigFiles::Make(size_t Count) const {
  std::vector<std::string> out;
  out.reserve(Count);
  for (size_t i = 0, next = 0; i < Count; ++i) out.push_back(LineAt(i, next));
  return out;
}

// Streamed, so that making the 50 MB file leaves no mark on the peak memory measured after it.
void ConfigFiles::Write(const std::string& Path, size_t Count) const {
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  for (size_t i = 0, next = 0; i < Count; ++i) out << LineAt(i, next) << '\n';
  if (!out.flush()) throw std::runtime_error("cannot write " + Path);
}
