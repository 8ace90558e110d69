#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text editor's document: the bytes of the loaded lines in one block, and per line a small
// record of where its bytes are and its change bar state. A replaced line's new bytes are appended
// to a second block; both are packed into one once the replaced bytes outweigh the live ones;
// inserting or deleting lines moves records only.
class TSynEditStore {
public:
  int Count() const { return static_cast<int>(FRows.size()); }
  std::string_view Line(int Index) const {
    const TRow& r = FRows[static_cast<size_t>(Index)];
    return std::string_view((r.Added ? FAdded : FBytes).data() + r.Offset, r.Length);
  }
  void Put(int Index, std::string_view S);
  // Count empty lines before Index, in the state None.
  void InsertEmpty(int Index, int Count);
  void Insert(int Index, std::string_view S, unsigned char State);
  void Erase(int Index, int Count);
  // Replaces everything by one empty line, or by no line at all.
  void Reset(bool OneEmptyLine);

  unsigned char State(int Index) const { return FRows[static_cast<size_t>(Index)].State; }
  void SetState(int Index, unsigned char State) { FRows[static_cast<size_t>(Index)].State = State; }
  // Every line whose state is From gets To.
  void ChangeStates(unsigned char From, unsigned char To);

  // Takes Data as the whole file, split at LF, CR LF or CR; a last line without a break counts.
  void Assign(std::string Data);
  // The bytes of the file that Text would give: every line followed by LF.
  size_t TextSize() const;

private:
  struct TRow {
    uint64_t Offset = 0;
    uint32_t Length = 0;
    unsigned char State = 0;
    bool Added = false;  // in FAdded rather than FBytes
  };
  // Where S now stands in FAdded.
  uint64_t Append(std::string_view S);
  void Compact();

  // The loaded text stays where it is; new lines go to a block of their own, so that a change
  // never moves (or doubles the room of) the whole file.
  std::string FBytes, FAdded;
  std::vector<TRow> FRows;
  size_t FGarbage = 0;  // bytes of the block that no line uses any more
};
