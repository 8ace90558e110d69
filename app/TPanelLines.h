#pragma once
#include <set>
#include "TDistanceList.h"

// The lines that may hold one panel's key: those found while the text was read, packed, and those a
// later change gave the key. A line that lost the key stays listed; the caller looks at each line.
class TPanelLines {
public:
  // While reading, in ascending order.
  void Add(int Line) { FRead.Add(Line); }
  // Any line, at any time after.
  void Gain(int Line) { FGained.insert(Line); }
  void ShrinkToFit() { FRead.ShrinkToFit(); }
  // Calls Found on each line once, in ascending order, until it returns true.
  template <class F> void ForEach(F Found) const {
    auto gained = FGained.begin();
    bool stopped = false;
    FRead.ForEach([&](int Line) {
      for (; gained != FGained.end() && *gained <= Line; ++gained)
        if (*gained < Line && Found(*gained)) return stopped = true;
      return stopped = Found(Line);
    });
    if (stopped) return;
    for (; gained != FGained.end(); ++gained)
      if (Found(*gained)) return;
  }

private:
  TDistanceList FRead;
  std::set<int> FGained;
};
