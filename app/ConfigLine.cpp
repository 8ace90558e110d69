#include "ConfigLine.h"
#include "SysUtils.h"
#include "confed.h"

bool IsWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

namespace {
// Whether the key found at Pos is a setting: not the tail of a longer word, and followed by blanks and "=".
bool ValidOccurrence(const std::string& Line, size_t Pos, size_t KeyLength) {
  if (Pos > 0 && IsWordByte(Line[Pos - 1])) return false;
  for (size_t i = Pos + KeyLength; i < Line.size(); ++i) {
    if (Line[i] == '=') return true;
    if (Line[i] != ' ') return false;
  }
  return false;
}

// Where the key first occurs in the line, ignoring ASCII case, without copying the line.
size_t FindKey(const std::string& Line, const std::string& Key) {
  if (Key.empty() || Key.size() > Line.size()) return std::string::npos;
  for (size_t i = 0; i + Key.size() <= Line.size(); ++i) {
    size_t j = 0;
    while (j < Key.size() && UpperByte(Line[i + j]) == UpperByte(Key[j])) ++j;
    if (j == Key.size()) return i;
  }
  return std::string::npos;
}

bool Blank(const std::string& Line, size_t End) {
  for (size_t i = 0; i < End; ++i)
    if (static_cast<unsigned char>(Line[i]) > 32) return false;
  return true;
}
}  // namespace

TPropLine MatchConfigLine(const std::string& Line, const std::string& Key) {
  size_t h = Line.find('#');
  size_t k = FindKey(Line, Key);
  bool valid = k != std::string::npos && ValidOccurrence(Line, k, Key.size());
  if (h != std::string::npos) {
    if (!valid) return plCommentNoProp;
    if (k > h) {
      // Only a line that is nothing but a comment can be a commented-out setting.
      return Blank(Line, h) ? plCommentProp : plCommentNoProp;
    }
    return plProp;
  }
  return valid ? plProp : plNone;
}

TPropLine MatchConfigLine(const std::string& Line, const TConfigPanel* Panel) {
  return MatchConfigLine(Line, Panel->Prop());
}

TSection SectionOf(const std::string& Line) {
  size_t i = 0;
  while (i < Line.size() && static_cast<unsigned char>(Line[i]) <= 32) ++i;
  if (i >= Line.size() || Line[i] != '[') return scNone;
  size_t close = Line.find(']', i);
  if (close == std::string::npos) return scConditional;
  return UpperCase(Line.substr(i, close + 1 - i)) == "[ALL]" ? scAll : scConditional;
}

TOverlayLine OverlayOf(const std::string& Line) {
  static const char kKey[] = "DTOVERLAY";
  const size_t keyLength = sizeof kKey - 1;
  size_t i = 0;
  while (i < Line.size() && static_cast<unsigned char>(Line[i]) <= 32) ++i;
  // Looked at in place: every line of the text passes here.
  if (Line.size() - i < keyLength) return olNone;
  for (size_t k = 0; k < keyLength; ++k)
    if (UpperByte(Line[i + k]) != kKey[k]) return olNone;
  i += keyLength;
  while (i < Line.size() && Line[i] == ' ') ++i;
  if (i >= Line.size() || Line[i] != '=') return olNone;
  // The name runs up to its first parameter or a comment.
  size_t end = Line.find_first_of(",#", i + 1);
  return Trim(Line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1)).empty() ? olBare
                                                                                                        : olNamed;
}
