/*
 * Put appends one entry per change to FText and points the line's FStart at it, plus one so that 0
 * stays free for no change; Find and ForEach decode the entry at that offset with TakePacked. A
 * line put twice points at its newer entry, and the older bytes stay in FText until Clear.
 */
#include "TChangeText.h"
#include <stdexcept>

void TChangeText::Put(int Line, const std::string& S, const std::string* EditorLine) {
  if (FStart.empty()) FStart.resize(static_cast<std::size_t>(FLines), 0);
  std::size_t length = S.size();
  bool ends = EditorLine && S.size() >= EditorLine->size() &&
              S.compare(S.size() - EditorLine->size(), EditorLine->size(), *EditorLine) == 0;
  // E.g. S "#a=1" over the editor's "a=1" stores the head "#" under the number 3.
  if (ends) length -= EditorLine->size();
  // The starts are 32 bits, to keep four bytes a line.
  if (FText.size() + length + 16 >= UINT32_MAX) throw std::length_error("too many changed lines");
  FStart[static_cast<std::size_t>(Line)] = static_cast<std::uint32_t>(FText.size() + 1);
  PutPacked(FText, length << 1 | (ends ? 1 : 0));
  FText.append(S, 0, length);
}

std::optional<TChangeText::TChange> TChangeText::Find(int Line) const {
  if (FStart.empty() || FStart[static_cast<std::size_t>(Line)] == 0) return std::nullopt;
  return At(FStart[static_cast<std::size_t>(Line)]);
}

TChangeText::TChange TChangeText::At(std::uint32_t Start) const {
  const char* p = FText.data() + Start - 1;
  std::size_t head = TakePacked(p);
  return {std::string_view(p, head >> 1), (head & 1) != 0};
}

void TChangeText::Clear() {
  std::vector<std::uint32_t>().swap(FStart);
  std::string().swap(FText);
}
