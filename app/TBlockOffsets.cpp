/*
 * Reserves a count per item and a block start per 64 items, plus one.
 */
#include "TBlockOffsets.h"

void TBlockOffsets::Reserve(std::size_t Items) {
  FCount.reserve(Items);
  FBlockStart.reserve(Items / kBlock + 1);
}
