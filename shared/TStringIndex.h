#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// The first entry of each key, in a flat table: a large language file costs one probe per key
// in a small array instead of a pointer chase through scattered nodes. Keys are views: what they
// view must outlive the index or its next Clear.
class TStringIndex {
public:
  // With IgnoreCase, keys that differ only in the case of A to Z are the same key.
  explicit TStringIndex(bool IgnoreCase = false) : FIgnoreCase(IgnoreCase) {}

  void Clear();
  void Reserve(size_t Count);
  // Adds Key with Value unless the key is already there; returns the value the key has.
  int Add(std::string_view Key, int Value);
  // The key's value, or -1.
  int Find(std::string_view Key) const;
  size_t Count() const { return FEntries.size(); }

private:
  struct TSlot {
    std::uint32_t Hash = 0;
    std::int32_t Entry = -1;  // into FEntries; -1 for a free slot
  };
  struct TEntry {
    std::string_view Key;
    int Value;
  };

  std::uint32_t HashOf(std::string_view Key) const;
  bool Same(std::string_view A, std::string_view B) const;
  // The slot that holds Key, or the free slot where it belongs.
  size_t SlotOf(std::string_view Key, std::uint32_t Hash) const;
  void Grow(size_t Slots);

  bool FIgnoreCase;
  std::vector<TSlot> FSlots;  // a power of two long, at most half full
  std::vector<TEntry> FEntries;
};
