/*
 * Stores each number as its packed gap from the last, the first from -1.
 */
#include "TDistanceList.h"

void TDistanceList::Add(int Number) {
  PutPacked(FBytes, static_cast<std::size_t>(Number - FLast));
  FLast = Number;
}
