#pragma once
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>
#include "main.h"

class TConfigPanel;
class TStrings;

// Which lines of the document hold which panel's key, found in one pass over the text, so that
// reading and writing cost the number of lines and not lines times panels. Changes are kept here
// and reach the editor only for the lines whose text really changed.
class TLineIndex {
public:
  TLineIndex(TStrings& Lines, const std::vector<TConfigPanel*>& Panels);

  int Count() const { return FCount; }
  std::string Text(int Line) const;
  // A section header, or a line that applies only to the boards a header names.
  bool Conditional(int Line) const { return FConditional[static_cast<size_t>(Line)]; }
  // The panels whose key the line may hold, with the line's class for each, in catalogue order.
  const std::vector<std::pair<int, TPropLine>>& Classes(int Line) const;
  // A panel's lines outside conditional sections: active settings and commented-out ones.
  std::vector<int> ActiveLines(int Panel) const;
  int FirstCommentedLine(int Panel) const;
  int PanelIndex(const TConfigPanel* Panel) const;

  void Put(int Line, const std::string& S);
  // Appends as a panel appends: "[all]" first when the text ends in a conditional section.
  void Append(const std::string& S);
  // Puts the changed and the appended lines into the editor.
  void Flush();

private:
  void Classify(int Line, const std::string& S);
  void Unclassify(int Line);
  void AddLine(const std::string& S);

  TStrings& FLines;
  const std::vector<TConfigPanel*>& FPanels;
  std::unordered_map<std::string, std::vector<int>> FKeys;  // upper-case key -> panels
  size_t FLongestKey = 0;
  int FCount = 0;
  int FOriginalCount = 0;
  std::vector<bool> FConditional;
  bool FEndsConditional = false;
  std::unordered_map<int, std::vector<std::pair<int, TPropLine>>> FClasses;
  std::vector<std::set<int>> FActive, FCommented;
  std::map<int, std::string> FChanged;  // includes every appended line
};
