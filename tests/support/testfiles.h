#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Whole-file reads and writes for tests, as bytes.
inline std::string ReadFile(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::string& Path, const std::string& Content) {
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out << Content;
}

// A text as the editor saves it: every line break (CR LF, CR or LF) as LF, the last line's included.
inline std::string WithLfLineEnds(const std::string& Data) {
  std::string out;
  for (size_t i = 0; i < Data.size(); ++i) {
    if (Data[i] == '\r') {
      out += '\n';
      if (i + 1 < Data.size() && Data[i + 1] == '\n') ++i;
    } else {
      out += Data[i];
    }
  }
  if (!out.empty() && out.back() != '\n') out += '\n';
  return out;
}

// The lines of a text as the editor splits them: at every line break, a last empty line left out.
inline std::vector<std::string> SplitLines(const std::string& Data) {
  std::istringstream in(WithLfLineEnds(Data));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The names of the entries of a folder.
inline std::set<std::string> FilesIn(const std::string& Dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Dir)) names.insert(e.path().filename().string());
  return names;
}

inline bool HasLine(const std::vector<std::string>& Lines, const std::string& Line) {
  return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}
