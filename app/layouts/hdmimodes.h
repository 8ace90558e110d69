#pragma once
#include <vector>

// One display mode: its hdmi_mode value and the text the mode list shows.
struct THdmiMode {
  const char* Value;
  const char* Text;
};

// The modes of group 1 (CEA) and group 2 (DMT), ascending, without the leading empty entry.
const std::vector<THdmiMode>& CeaModes();
const std::vector<THdmiMode>& DmtModes();
