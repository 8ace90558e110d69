#pragma once
#include <string>
#include <vector>

// Realistic config.txt files for the benchmark, made from the real files the tests keep.
class ConfigFiles {
public:
  explicit ConfigFiles(const std::string& FixturesDir);
  // Count lines: the stock lines in turn (so settings repeat), with board sections every 100 lines.
  std::vector<std::string> Make(size_t Count) const;
  // Writes Make(Count) to Path, every line ended by LF.
  void Write(const std::string& Path, size_t Count) const;
  // The stock file that start-up opens.
  const std::string& StockFile() const { return FStock; }

private:
  const std::string& LineAt(size_t Index, size_t& Next) const;
  std::vector<std::string> FPool;
  std::string FStock;
};
