#pragma once
#include <string>

// Translates the toolkit's own texts (ToolkitStrings) from a gettext PO catalogue whose msgids are
// the English originals. Only translated entries change a text; a missing file changes nothing;
// a file that exists but cannot be read as a catalogue raises Exception.
void TranslateToolkitStrings(const std::string& PoFile);
// Gives every toolkit text its English original back, as before any catalogue.
void RestoreToolkitStrings();
