#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <vector>
#include "TBlockOffsets.h"

// Each line's few records one after another in one array; a line whose records change in number
// later keeps them apart, as the text is read once and changed in few lines.
class TLineRecords {
public:
  using TRecord = std::uint16_t;

  void Reserve(std::size_t Lines) { FOffsets.Reserve(Lines); }
  // The next line's records: fewer than 256.
  void Add(const std::vector<TRecord>& Records) {
    FOffsets.Add(static_cast<std::uint8_t>(Records.size()));
    FRecords.insert(FRecords.end(), Records.begin(), Records.end());
  }
  void Set(int Line, const std::vector<TRecord>& Records);
  // In the header: reading asks it for every line.
  std::span<const TRecord> Get(int Line) const {
    if (!FMoved.empty()) {
      auto moved = FMoved.find(Line);
      if (moved != FMoved.end()) return moved->second;
    }
    std::size_t n = FOffsets.Count(Line);
    if (n == 0) return {};
    return {FRecords.data() + FOffsets.Start(Line), n};
  }
  void ShrinkToFit() { FRecords.shrink_to_fit(); }

private:
  TBlockOffsets FOffsets;
  std::vector<TRecord> FRecords;
  std::map<int, std::vector<TRecord>> FMoved;
};
