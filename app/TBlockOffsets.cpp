#include "TBlockOffsets.h"

void TBlockOffsets::Reserve(std::size_t Items) {
  FCount.reserve(Items);
  FBlockStart.reserve(Items / kBlock + 1);
}

void TBlockOffsets::Add(std::uint8_t Count) {
  if (FCount.size() % kBlock == 0) FBlockStart.push_back(FTotal);
  FCount.push_back(Count);
  FTotal += Count;
}

std::size_t TBlockOffsets::Start(int Item) const {
  std::size_t start = FBlockStart[static_cast<std::size_t>(Item / kBlock)];
  for (int i = Item - Item % kBlock; i < Item; ++i) start += FCount[static_cast<std::size_t>(i)];
  return start;
}
