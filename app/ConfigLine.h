#pragma once
#include <cstddef>
#include <string>

class TConfigPanel;

// How one line of the text relates to one panel's key.
enum TPropLine { plProp, plCommentNoProp, plCommentProp, plNone };

TPropLine MatchConfigLine(const std::string& Line, const std::string& Key);
TPropLine MatchConfigLine(const std::string& Line, const TConfigPanel* Panel);
// A byte that continues a key: a key found right after one is the tail of a longer word.
bool IsWordByte(char c);

// A trimmed line that begins with "[" is a board filter; "[all]" lifts every filter.
enum TSection { scNone, scAll, scConditional };
TSection SectionOf(const std::string& Line);

// What an active dtoverlay= line does to the dtparam= lines after it: a named overlay takes them
// (where it declares them), a bare one hands them back to the base tree.
enum TOverlayLine { olNone, olBare, olNamed };
TOverlayLine OverlayOf(const std::string& Line);

// A key counts only where blanks and "=" follow it and it does not end a longer word, so every key
// a line can hold starts at one of the places that Found is called with: for each "=", each start
// of at most Longest bytes before it (and its blanks) that no word byte precedes, with the length.
template <class F> void ForEachKeyBeforeEquals(const std::string& S, std::size_t Longest, F Found) {
  for (std::size_t e = S.find('='); e != std::string::npos; e = S.find('=', e + 1)) {
    std::size_t end = e;
    while (end > 0 && S[end - 1] == ' ') --end;
    std::size_t lowest = end > Longest ? end - Longest : 0;
    for (std::size_t start = end; start-- > lowest;) {
      if (start > 0 && IsWordByte(S[start - 1])) continue;
      Found(start, end - start);
    }
  }
}
