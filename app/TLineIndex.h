#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "TChangeText.h"
#include "TLineRecords.h"
#include "TPanelLines.h"

class TConfigPanel;
class TStrings;

// Which lines of the document hold which panel's key, found in one pass over the text, so that
// reading and writing cost the number of lines and not lines times panels. Changes are kept here
// and reach the editor only for the lines whose text really changed. A few bytes per line: the
// text stays in the editor and is fetched line by line.
class TLineIndex {
public:
  TLineIndex(TStrings& Lines, const std::vector<TConfigPanel*>& Panels);

  int Count() const { return FCount; }
  std::string Text(int Line) const;
  // A section header, or a line that applies only to the boards a header names.
  bool Conditional(int Line) const { return FConditional[static_cast<size_t>(Line)]; }
  // The first panel in catalogue order whose active setting the line is, or -1: reading gives
  // the line to it, and outside conditional sections it alone writes over the line.
  int Owner(int Line) const;
  // The active lines outside conditional sections that the panel owns.
  std::vector<int> OwnedLines(int Panel) const;
  int FirstCommentedLine(int Panel) const;
  int PanelIndex(const TConfigPanel* Panel) const;
  // Whether the last active dtoverlay= line before Line (Count() for the end) names an overlay, in
  // any section: a dtparam= line there is that overlay's where it declares the parameter.
  bool InOverlayScope(int Line) const;

  void Put(int Line, const std::string& S);
  // Appends as a panel appends: "[all]" first when the text ends in a conditional section.
  void Append(const std::string& S);
  // Puts the changed and the appended lines into the editor.
  void Flush();

private:
  // A panel the line may belong to, with whether the line is a commented-out setting of it. A line
  // holds each of the 66 panels at most once, so its records fit the packed table.
  using TRecord = TLineRecords::TRecord;
  static constexpr TRecord kCommented = 0x8000;

  void Classify(const std::string& S);
  void AddCandidates(const char* Bytes, std::size_t Length);
  void AddLine(const std::string& S);
  bool Has(int Line, int Panel, bool Commented) const;

  TStrings& FLines;
  const std::vector<TConfigPanel*>& FPanels;
  // The panels' upper-case keys sorted by length, then bytes, then panel; where each length begins.
  struct TKey {
    std::string Upper;
    int Panel;
  };
  std::vector<TKey> FKeys;
  std::vector<std::size_t> FKeyStart;
  std::size_t FLongestKey = 0;
  int FCount = 0;
  int FOriginalCount = 0;
  std::vector<bool> FConditional;
  bool FEndsConditional = false;
  // The active dtoverlay= lines in ascending order, with whether each names an overlay.
  std::vector<std::pair<int, bool>> FOverlays;

  // Each line's records in catalogue order.
  TLineRecords FRecords;
  std::vector<TRecord> FScratch;
  std::vector<int> FCandidates;
  // Per panel the lines that may hold its key.
  std::vector<TPanelLines> FPanelLines;
  TChangeText FChanges;
};
