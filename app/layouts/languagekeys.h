#pragma once
#include <vector>

// Where a translated text goes.
enum TKeyTarget { ktCaption, ktTitle, ktFilter, ktComment, ktNoEntryText, ktDefaultText };

// The groups of texts that applying a language sets, each at its own point of the switch.
enum TKeyGroup {
  kgMenus,           // menus, actions and file dialogs
  kgEmptyPage,       // the text of the page without settings
  kgSettingsTexts,   // the "no entry" and "default" texts of the info lines
  kgDtparamPanels,   // the device-tree parameter panels, whose keys hold "="
  kgLabels,          // page notes and tool bar group captions
  kgToolButtons,     // the large tool buttons' short texts
};

// One text the language sets: in which group, from which key, into which component.
struct TLanguageKey {
  TKeyGroup Group;
  const char* Key;
  const char* Component;  // nullptr for the settings record
  TKeyTarget Target;
};

// Every text the language applies, in the order it applies them within a group.
const std::vector<TLanguageKey>& LanguageKeys();

// The navigation tree: each node's key and the index of its parent node (-1 for a root).
struct TTreeKey {
  const char* Key;
  int Parent;
};
const std::vector<TTreeKey>& TreeKeys();
// The key of the node whose page every switch shows.
extern const char* const StartTreeKey;
