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
