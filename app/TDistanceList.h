#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "PackedNumber.h"

// Ascending numbers from 0 up kept as the distances between them, packed: a panel's lines mostly lie
// a few lines apart, so each costs a byte or two.
class TDistanceList {
public:
  // Number is greater than every number added before.
  void Add(int Number);
  bool Empty() const { return FBytes.empty(); }
  std::size_t Bytes() const { return FBytes.size(); }
  void ShrinkToFit() { FBytes.shrink_to_fit(); }
  // Calls Found on each number in ascending order until it returns true.
  template <class F> void ForEach(F Found) const {
    const std::uint8_t* p = FBytes.data();
    const std::uint8_t* end = p + FBytes.size();
    int number = -1;
    while (p < end) {
      number += static_cast<int>(TakePacked(p));
      if (Found(number)) return;
    }
  }

private:
  std::vector<std::uint8_t> FBytes;
  int FLast = -1;
};
