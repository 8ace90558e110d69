/*
 * Replaces a line's records in the packed array when it can, else in the side map.
 */
#include "TLineRecords.h"
#include <algorithm>

void TLineRecords::Set(int Line, const std::vector<TRecord>& Records) {
  auto moved = FMoved.find(Line);
  // Once a line is in FMoved it stays there, and Get looks there first.
  if (moved == FMoved.end() && Records.size() == FOffsets.Count(Line))
    std::copy(Records.begin(), Records.end(), FRecords.begin() + static_cast<std::ptrdiff_t>(FOffsets.Start(Line)));
  else
    FMoved[Line] = Records;
}
