/*
 * Holds a document as rows that point into two byte blocks: FBytes, which starts as the loaded
 * data, and FAdded, which only grows as lines are written. A replaced or erased row leaves its
 * bytes behind, counted in FGarbage. Compact copies every live row into one new FBytes once the
 * garbage passes half of all bytes held. Each row also carries a state byte.
 */
#include "TSynEditStore.h"
#include <algorithm>
#include <cstring>
#include "TObject.h"

uint64_t TSynEditStore::Append(std::string_view S) {
  // Row lengths are uint32_t, so a longer line cannot be recorded.
  if (S.size() > UINT32_MAX) throw Exception("Line too long");
  uint64_t at = FAdded.size();
  // S may point into the block it goes to, which appending can move.
  if (!S.empty() && S.data() >= FAdded.data() && S.data() < FAdded.data() + FAdded.size())
    FAdded.append(FAdded, static_cast<size_t>(S.data() - FAdded.data()), S.size());
  else
    FAdded.append(S);
  // The offset is where S begins in FAdded.
  return at;
}

void TSynEditStore::Compact() {
  // With 1000 bytes in FBytes and 200 in FAdded, compaction waits until more than 600 are garbage.
  if (FGarbage <= (FBytes.size() + FAdded.size()) / 2) return;
  std::string packed;
  packed.reserve(FBytes.size() + FAdded.size() - FGarbage);
  for (TRow& r : FRows) {
    uint64_t at = packed.size();
    // Rows are copied in document order, so the packed block holds the lines in sequence.
    packed.append(r.Added ? FAdded : FBytes, r.Offset, r.Length);
    r.Offset = at;
    r.Added = false;
  }
  FBytes = std::move(packed);
  FAdded.clear();
  FAdded.shrink_to_fit();
  FGarbage = 0;
}

void TSynEditStore::Put(int Index, std::string_view S) {
  // Writing a line's own text again adds no bytes and no garbage.
  if (Line(Index) == S) return;
  uint64_t at = Append(S);
  TRow& r = FRows[static_cast<size_t>(Index)];
  // The old bytes stay in their block and count as garbage.
  FGarbage += r.Length;
  r.Offset = at;
  r.Length = static_cast<uint32_t>(S.size());
  r.Added = true;
  // Compact may move this row's bytes into FBytes and change its offset.
  Compact();
}

void TSynEditStore::InsertEmpty(int Index, int Count) {
  if (Count > 0) FRows.insert(FRows.begin() + Index, static_cast<size_t>(Count), TRow{});
}

void TSynEditStore::Insert(int Index, std::string_view S, unsigned char State) {
  TRow r;
  r.Offset = Append(S);
  r.Length = static_cast<uint32_t>(S.size());
  r.State = State;
  r.Added = true;
  FRows.insert(FRows.begin() + Index, r);
}

void TSynEditStore::Erase(int Index, int Count) {
  if (Count <= 0) return;
  auto from = FRows.begin() + Index, to = from + Count;
  // Lengths are counted before the rows are erased.
  for (auto r = from; r != to; ++r) FGarbage += r->Length;
  FRows.erase(from, to);
  Compact();
}

void TSynEditStore::Reset(bool OneEmptyLine) {
  FBytes.clear();
  FBytes.shrink_to_fit();
  FAdded.clear();
  FAdded.shrink_to_fit();
  FRows.clear();
  FRows.shrink_to_fit();
  FGarbage = 0;
  // Reset(true) leaves one empty row; Reset(false) leaves none.
  if (OneEmptyLine) FRows.emplace_back();
}

void TSynEditStore::ChangeStates(unsigned char From, unsigned char To) {
  for (TRow& r : FRows)
    if (r.State == From) r.State = To;
}

void TSynEditStore::Assign(std::string Data) {
  const char* p = Data.data();
  const char* end = p + Data.size();
  // Each LF ends a line, and so does each CR not followed by LF; a CR LF pair counts once, at its
  // LF.
  size_t lines = 0;
  for (const char* q = p; q < end; ++q)
    if (*q == '\n' || (*q == '\r' && (q + 1 == end || q[1] != '\n'))) ++lines;
  // A last line without a break also counts: "a\r\nb\rc" makes 3 rows, and empty data makes none.
  if (!Data.empty() && Data.back() != '\n' && Data.back() != '\r') ++lines;
  std::vector<TRow> rows;
  rows.reserve(lines);
  const char* start = p;
  for (const char* q = p; q < end; ++q) {
    if (*q != '\n' && *q != '\r') continue;
    TRow r;
    r.Offset = static_cast<uint64_t>(start - p);
    r.Length = static_cast<uint32_t>(q - start);
    rows.push_back(r);
    // A CR LF pair is consumed as one break.
    if (*q == '\r' && q + 1 < end && q[1] == '\n') ++q;
    start = q + 1;
  }
  if (start < end) {
    TRow r;
    r.Offset = static_cast<uint64_t>(start - p);
    r.Length = static_cast<uint32_t>(end - start);
    rows.push_back(r);
  }
  // The data moves into FBytes, where the rows' offsets point.
  FBytes = std::move(Data);
  FAdded.clear();
  FAdded.shrink_to_fit();
  FRows = std::move(rows);
  // The line breaks are the only bytes of the block that no line uses.
  FGarbage = 0;
}

size_t TSynEditStore::TextSize() const {
  size_t n = 0;
  // Each row counts one more byte for the line break that follows it: rows of 3 and 0 bytes give
  // 5.
  for (const TRow& r : FRows) n += r.Length + 1;
  return n;
}
