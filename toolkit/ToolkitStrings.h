#pragma once
#include <string>

// The toolkit layer's own texts (dialog buttons and titles), replaceable by a translation catalogue.
namespace ToolkitStrings {
// The current wording of a text named by its English original, such as "&Yes".
std::string Text(const std::string& Original);
void SetText(const std::string& Original, const std::string& Translation);
// Every original the toolkit shows, in a fixed order.
const char* const* Originals();
}  // namespace ToolkitStrings
