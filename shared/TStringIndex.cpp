/*
 * Keeps an open-addressing hash table. FSlots holds each key's hash and entry number, and FEntries
 * holds key views and values in the order they were added. Add grows the table before it would
 * pass half full, and Add and Find both probe linearly through SlotOf.
 */
#include "TStringIndex.h"
#include "AsciiCase.h"

void TStringIndex::Clear() {
  FSlots.clear();
  FEntries.clear();
}

void TStringIndex::Reserve(size_t Count) {
  FEntries.reserve(Count);
  size_t slots = 16;
  while (slots < 2 * Count) slots *= 2;
  // Only ever enlarges. For example, Count 20 needs 40 slots, so the size doubles 16→32→64.
  if (slots > FSlots.size()) Grow(slots);
}

// FNV-1a over folded bytes when case is ignored, then mixed, since the slot comes from the low bits.
std::uint32_t TStringIndex::HashOf(std::string_view Key) const {
  std::uint32_t h = 2166136261u;
  for (char c : Key) h = (h ^ static_cast<unsigned char>(FIgnoreCase ? LowerByte(c) : c)) * 16777619u;
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  return h ^ (h >> 16);
}

bool TStringIndex::Same(std::string_view A, std::string_view B) const {
  return FIgnoreCase ? SameText(A, B) : A == B;
}

size_t TStringIndex::SlotOf(std::string_view Key, std::uint32_t Hash) const {
  size_t mask = FSlots.size() - 1;
  // The loop always ends because the table is at most half full, so a free slot exists.
  for (size_t i = Hash & mask;; i = (i + 1) & mask) {
    const TSlot& s = FSlots[i];
    // Entries are never removed, so the first free slot proves the key is absent.
    if (s.Entry < 0) return i;
    if (s.Hash == Hash && Same(FEntries[static_cast<size_t>(s.Entry)].Key, Key)) return i;
  }
}

void TStringIndex::Grow(size_t Slots) {
  std::vector<TSlot> old;
  old.swap(FSlots);
  FSlots.assign(Slots, TSlot());
  for (const TSlot& s : old)
    if (s.Entry >= 0) FSlots[SlotOf(FEntries[static_cast<size_t>(s.Entry)].Key, s.Hash)] = s;
}

int TStringIndex::Add(std::string_view Key, int Value) {
  // With 8 entries in 16 slots, a 9th needs 18 > 16, so the table grows to 32.
  if (2 * (FEntries.size() + 1) > FSlots.size()) Grow(FSlots.empty() ? 16 : 2 * FSlots.size());
  std::uint32_t h = HashOf(Key);
  TSlot& s = FSlots[SlotOf(Key, h)];
  // A duplicate key keeps its first value.
  if (s.Entry >= 0) return FEntries[static_cast<size_t>(s.Entry)].Value;
  s = {h, static_cast<std::int32_t>(FEntries.size())};
  FEntries.push_back({Key, Value});
  return Value;
}

int TStringIndex::Find(std::string_view Key) const {
  // An empty table would make the mask underflow.
  if (FSlots.empty()) return -1;
  const TSlot& s = FSlots[SlotOf(Key, HashOf(Key))];
  return s.Entry < 0 ? -1 : FEntries[static_cast<size_t>(s.Entry)].Value;
}
