#pragma once
#include <string>
#include "TStrings.h"

// Counts the lines put into the list, so that a line changed back to its text is seen to stay untouched.
class TCountingList : public TStringList {
public:
  void Put(int Index, const std::string& S) override {
    ++Puts;
    TStringList::Put(Index, S);
  }
  int Puts = 0;
};
