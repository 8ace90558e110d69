#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "PackedNumber.h"

// The changed texts of some lines of a text, in one string. Most changes comment a line out, so a
// text that ends in the editor's line keeps only the bytes before it.
class TChangeText {
public:
  struct TChange {
    std::string_view Head;
    // The editor's line follows Head.
    bool EndsInEditorLine;
  };

  // The text grew by a line.
  void AddLine() {
    ++FLines;
    if (!FStart.empty()) FStart.push_back(0);
  }
  // EditorLine is the editor's text of the line, or null where the editor has no such line yet.
  void Put(int Line, const std::string& S, const std::string* EditorLine);
  std::optional<TChange> Find(int Line) const;
  // Calls F(Line, Change) on each changed line in ascending order.
  template <class F> void ForEach(F Found) const {
    for (std::size_t line = 0; line < FStart.size(); ++line)
      if (FStart[line] != 0) Found(static_cast<int>(line), At(FStart[line]));
  }
  // Forgets every change and frees its memory.
  void Clear();

private:
  TChange At(std::uint32_t Start) const;

  int FLines = 0;
  // Per line where its change begins in FText, plus one; 0 for none; made at the first change.
  // There a number (the head's length * 2, plus one when the editor's line follows) and the head.
  std::vector<std::uint32_t> FStart;
  std::string FText;
};
