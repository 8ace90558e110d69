/*
 * Keeps its own copy of a config text, one line at a time, and works out independently what a
 * TLineIndex should report about it. The constructor and Append pass each line through Add, which
 * records whether the line is conditional. Put changes only the text of a line. Difference walks
 * the lines in order, carrying the overlay scope and each panel's first commented line from one
 * line to the next, and returns a readable description of the first disagreement.
 */
#pragma once
// What the line index must answer, worked out line by line from the line rules for every panel:
// the index's test and its fuzz target both hold the index against it.
#include <string>
#include <vector>
#include "ConfigLine.h"
#include "SysUtils.h"
#include "TLineIndex.h"
#include "confed.h"

// Holds the panel list by reference, so the vector passed in must outlive the model.
class TLineIndexModel {
public:
  TLineIndexModel(const std::vector<TConfigPanel*>& Panels, const std::vector<std::string>& Text) : FPanels(Panels) {
    for (const std::string& l : Text) Add(l);
  }

  const std::vector<std::string>& Text() const { return FText; }
  // Line must lie within the text; the index is not checked.
  void Put(int Line, const std::string& S) { FText[static_cast<size_t>(Line)] = S; }
  // After a board filter an appended line goes under "[all]".
  void Append(const std::string& S) {
    // FFiltered is the state left by the last header, so a line appended under a board filter
    // needs a fresh "[all]" header to be unconditional; that header line itself is still marked
    // conditional.
    if (FFiltered) Add("[all]");
    Add(S);
  }

  // The first answer of the index that differs from the rules', or "" when all agree.
  std::string Difference(const TLineIndex& Index) const {
    // Counts are compared first, because the loop below asks the index about every line the model
    // holds.
    const int count = static_cast<int>(FText.size());
    if (Index.Count() != count)
      return "count " + std::to_string(Index.Count()) + ", the rules say " + std::to_string(count);
    const size_t panels = FPanels.size();
    std::vector<int> firstCommented(panels, -1);
    std::vector<std::vector<int>> owned(panels);
    bool named = false;  // the last dtoverlay= line so far names an overlay
    for (int i = 0; i < count; ++i) {
      const std::string& text = FText[static_cast<size_t>(i)];
      const std::string at = "line " + std::to_string(i) + " (" + text + "): ";
      if (Index.InOverlayScope(i) != named)
        return at + "in an overlay's scope " + std::to_string(!named) + ", the rules say " + std::to_string(named);
      // An olNone line leaves the state as it is; a named overlay turns it on, and any other
      // overlay line turns it off.
      if (TOverlayLine o = OverlayOf(text); o != olNone) named = o == olNamed;
      if (Index.Text(i) != text) return at + "the index's text is " + Index.Text(i);
      bool conditional = FConditional[static_cast<size_t>(i)];
      if (Index.Conditional(i) != conditional)
        return at + "conditional " + std::to_string(!conditional) + ", the rules say " + std::to_string(conditional);
      // The owner is the first panel in FPanels order whose property matches; a later panel that
      // also matches does not own the line.
      int owner = -1;
      for (size_t p = 0; p < panels; ++p) {
        TPropLine c = MatchConfigLine(text, FPanels[p]);
        if (c == plProp && owner < 0) owner = static_cast<int>(p);
        if (c == plCommentProp && !conditional && firstCommented[p] < 0) firstCommented[p] = i;
      }
      // Conditional lines still report an owner through Owner(i), but they never enter a panel's
      // owned list.
      if (owner >= 0 && !conditional) owned[static_cast<size_t>(owner)].push_back(i);
      if (Index.Owner(i) != owner)
        return at + "owner " + Name(Index.Owner(i)) + ", the rules say " + Name(owner);
    }
    // Position count, one past the last line, must report the state left by the whole text.
    if (Index.InOverlayScope(count) != named) return "at the end: in an overlay's scope " + std::to_string(!named);
    for (size_t p = 0; p < panels; ++p) {
      int n = static_cast<int>(p);
      if (Index.OwnedLines(n) != owned[p])
        return Name(n) + ": owns lines " + Numbers(Index.OwnedLines(n)) + ", the rules say " + Numbers(owned[p]);
      if (Index.FirstCommentedLine(n) != firstCommented[p])
        return Name(n) + ": first commented line " + std::to_string(Index.FirstCommentedLine(n)) +
               ", the rules say " + std::to_string(firstCommented[p]);
    }
    return "";
  }

private:
  void Add(const std::string& Line) {
    size_t i = 0;
    while (i < Line.size() && static_cast<unsigned char>(Line[i]) <= 32) ++i;
    bool header = i < Line.size() && Line[i] == '[';
    // The header test is case-insensitive: "[pi4]" starts a filter, "  [ALL]" ends it, and a
    // header shorter than five characters counts as a filter.
    if (header) FFiltered = UpperCase(Line.substr(i, 5)) != "[ALL]";
    FText.push_back(Line);
    // A header is always conditional, "[all]" included; other lines are conditional while a filter
    // holds.
    FConditional.push_back(header || FFiltered);
  }
  std::string Name(int Panel) const {
    return Panel < 0 ? "none" : std::to_string(Panel) + " (" + FPanels[static_cast<size_t>(Panel)]->Prop() + ")";
  }
  static std::string Numbers(const std::vector<int>& List) {
    std::string s = "{";
    // A blank goes in only once s holds more than "{", so {3, 7} prints as "{3 7}".
    for (int n : List) s += (s.size() > 1 ? " " : "") + std::to_string(n);
    return s + "}";
  }

  const std::vector<TConfigPanel*>& FPanels;
  std::vector<std::string> FText;
  std::vector<bool> FConditional;
  bool FFiltered = false;
};
