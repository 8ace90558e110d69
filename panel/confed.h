#pragma once
#include <string>
#include "TObject.h"
#include "ValInt.h"

// Which editing control a setting panel shows.
enum TConfigPanelStyle { cpsCheckbox, cpsEdit, cpsSpinEdit, cpsCombobox };

// Process-wide switches and texts that govern how panels describe and write their lines.
class TConfigSetup : public TObject {
public:
  bool OmitDefaults = false;
  std::string NoEntryText;
  std::string DefaultText;
  bool RebuildText = false;
  bool WriteComments = false;
};

extern TConfigSetup* ConfigSetup;
