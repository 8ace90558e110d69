/*
 * Keeps one map from each English original to its current wording. Text falls back to the original
 * for any text without an entry, and SetText adds or overwrites an entry.
 */
#include "ToolkitStrings.h"
#include <map>

namespace {
// Ends with nullptr, so callers of Originals can walk the list without a count.
const char* const kOriginals[] = {"&Yes", "&No", "Cancel", "&OK", "Error", "Warning", "Confirmation",
                                  "Information", "&Abort", "&Close", "Open existing file", "Save file as", "&Open", "&Save", nullptr};
std::map<std::string, std::string>& Table() {
  static std::map<std::string, std::string> t;
  return t;
}
}  // namespace

namespace ToolkitStrings {
std::string Text(const std::string& Original) {
  auto it = Table().find(Original);
  return it == Table().end() ? Original : it->second;
}
void SetText(const std::string& Original, const std::string& Translation) { Table()[Original] = Translation; }
const char* const* Originals() { return kOriginals; }
}  // namespace ToolkitStrings
