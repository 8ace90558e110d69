/*
 * The abstract list supplies Count, Get, Put, Insert, Delete and Clear, and the shared helpers
 * here are built only on those, so every subclass gets them. TStringList stores its texts in a
 * vector and checks each index, throwing Exception when an index is out of range.
 */
#include "TStrings.h"

namespace {
void CheckIndex(int Index, int Limit) {
  if (Index < 0 || Index >= Limit)
    throw Exception("List index (" + std::to_string(Index) + ") out of bounds");
}
}  // namespace

int TStrings::Add(const std::string& S) {
  int at = Count();
  // Insert at Count appends, because CheckIndex allows Index up to Count.
  Insert(at, S);
  return at;
}

void TStrings::Assign(const TStrings& Source) {
  // Assigning a list to itself would clear the source before copying and leave it empty.
  if (&Source == this) return;
  Clear();
  for (int i = 0; i < Source.Count(); ++i) Add(Source.Get(i));
}

void TStrings::AddStrings(const std::vector<std::string>& Source) {
  for (const auto& s : Source) Add(s);
}

int TStrings::IndexOf(const std::string& S) const {
  for (int i = 0; i < Count(); ++i)
    if (Get(i) == S) return i;
  return -1;
}

std::string TStrings::Values(const std::string& Name) const {
  for (int i = 0; i < Count(); ++i) {
    std::string s = Get(i);
    auto eq = s.find('=');
    // The whole name before the first '=' must match: for "a=b=c", Name "a" gives "b=c". The same
    // empty string comes back for a missing name and for an empty value.
    if (eq != std::string::npos && s.compare(0, eq, Name) == 0) return s.substr(eq + 1);
  }
  return "";
}

std::vector<std::string> TStrings::ToVector() const {
  std::vector<std::string> v;
  v.reserve(static_cast<size_t>(Count()));
  for (int i = 0; i < Count(); ++i) v.push_back(Get(i));
  return v;
}

std::string TStringList::Get(int Index) const { return At(Index); }

const std::string& TStringList::At(int Index) const {
  CheckIndex(Index, Count());
  return FItems[static_cast<size_t>(Index)];
}

void TStringList::Put(int Index, const std::string& S) {
  CheckIndex(Index, Count());
  FItems[static_cast<size_t>(Index)] = S;
}

void TStringList::Insert(int Index, const std::string& S) {
  // Limit is Count + 1, so Index may equal Count.
  CheckIndex(Index, Count() + 1);
  FItems.insert(FItems.begin() + Index, S);
}

void TStringList::Delete(int Index) {
  CheckIndex(Index, Count());
  FItems.erase(FItems.begin() + Index);
}
