#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Where each item's run begins in an array of runs laid end to end, from a byte per item: the start
// of every block of items is kept, so finding one adds up at most a block's counts.
class TBlockOffsets {
public:
  static constexpr int kBlock = 64;

  void Reserve(std::size_t Items);
  // The next item's run of Count elements; in the header, as every line of a text is added.
  void Add(std::uint8_t Count) {
    if (FCount.size() % kBlock == 0) FBlockStart.push_back(FTotal);
    FCount.push_back(Count);
    FTotal += Count;
  }
  int Items() const { return static_cast<int>(FCount.size()); }
  std::size_t Count(int Item) const { return FCount[static_cast<std::size_t>(Item)]; }
  // In the header: reading asks it for every line.
  std::size_t Start(int Item) const {
    std::size_t start = FBlockStart[static_cast<std::size_t>(Item / kBlock)];
    for (int i = Item - Item % kBlock; i < Item; ++i) start += FCount[static_cast<std::size_t>(i)];
    return start;
  }
  std::size_t Total() const { return FTotal; }

private:
  std::vector<std::uint8_t> FCount;
  std::vector<std::size_t> FBlockStart;
  std::size_t FTotal = 0;
};
