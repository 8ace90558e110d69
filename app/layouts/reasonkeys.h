#pragma once
#include <vector>

// An error number a user meets when opening and saving, and the language file's key of its reason.
struct TReasonKey {
  int Error;
  const char* Key;
};

// The reasons the language file words; any other error number is shown in the system's words.
const std::vector<TReasonKey>& ReasonKeys();
