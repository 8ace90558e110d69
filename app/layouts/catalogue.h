#pragma once
#include <string>
#include <vector>
#include "confed.h"

// One setting panel of the main window as its layout creates it; the table is in catalogue order.
struct TPanelLayout {
  const char* Name;           // component name, such as "cpGPUMem"
  const char* Parent;         // the plain panel that holds it, such as "Panel6" or "Panel20"
  int Top;                    // design position inside the parent: top-aligned panels stack by it
  int Height;
  const char* Title;
  const char* Comment;        // nullptr: the layout sets none
  int LeftEdit;
  int WidthEdit;
  TConfigPanelStyle Style;
  const char* Prop;
  const char* Value;          // nullptr: the layout sets none
  const char* DefaultValue;
  std::vector<std::string> Values;
  std::vector<std::string> Items;
  const char* OnValueChange;  // handler name, or nullptr
};

const std::vector<TPanelLayout>& PanelCatalogue();
