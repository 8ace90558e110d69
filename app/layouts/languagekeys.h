#pragma once
#include <vector>

// Where a translated text goes.
enum TKeyTarget { ktCaption, ktTitle, ktFilter, ktComment, ktNoEntryText, ktDefaultText };

// One text the language sets: in which step, from which key, into which component.
struct TLanguageKey {
  int Step;
  const char* Key;
  const char* Component;  // nullptr for the settings record
  TKeyTarget Target;
};

// Every text the language applies, in the order it applies them.
const std::vector<TLanguageKey>& LanguageKeys();

// The navigation tree: each node's key and the index of its parent node (-1 for a root).
struct TTreeKey {
  const char* Key;
  int Parent;
};
const std::vector<TTreeKey>& TreeKeys();
