#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// The last few sizes measured for widgetless controls. Many controls start with the same text and
// font, and a setting panel's labels take turns between a few fonts, so one entry is not enough.
template <class TKey, class TSize> class TRecentMeasures {
public:
  // The size kept for Key, else what Measure returns, kept as the newest entry.
  template <class TMeasure> TSize Get(const TKey& Key, TMeasure Measure) {
    auto it = std::find_if(FEntries.begin(), FEntries.end(), [&](const auto& E) { return E.first == Key; });
    if (it != FEntries.end()) {
      std::rotate(FEntries.begin(), it, it + 1);
      return FEntries.front().second;
    }
    TSize size = Measure();
    if (FEntries.size() == kKept) FEntries.pop_back();
    FEntries.insert(FEntries.begin(), {Key, size});
    return size;
  }

private:
  static constexpr std::size_t kKept = 8;
  std::vector<std::pair<TKey, TSize>> FEntries;
};
