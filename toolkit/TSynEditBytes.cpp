#include "TSynEditBytes.h"
#include <algorithm>
#include <utility>
#include <vector>

namespace {
constexpr gunichar kByteBase = 0xF700;  // U+F700 + byte stands for a byte the buffer cannot hold

bool IsByteChar(gunichar C) { return C >= kByteBase && C <= kByteBase + 0xFF; }

void AppendByteChar(std::string& Out, unsigned char B) {
  Out += char(0xEF);
  Out += char(0x9C + (B >> 6));
  Out += char(0x80 | (B & 0x3F));
}

// Length of the valid UTF-8 character at P that the buffer may hold as it is, or 0.
size_t PlainCharLength(std::string_view S, size_t P) {
  auto b = static_cast<unsigned char>(S[P]);
  if (b < 0x80) return (b == 0 || b == '\n' || b == '\r') ? 0 : 1;
  size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
  if (n == 0 || P + n > S.size()) return 0;
  if (!g_utf8_validate(S.data() + P, static_cast<gssize>(n), nullptr)) return 0;
  gunichar c = g_utf8_get_char(S.data() + P);
  // Our own stand-ins, and the separators the buffer would take for line breaks.
  if (IsByteChar(c) || c == 0x85 || c == 0x2028 || c == 0x2029) return 0;
  return n;
}

// The display text is valid UTF-8; U+F700..U+F7FF is EF 9C..9F 80..BF.
bool IsStandIn(const std::string& Display, size_t P) {
  return P + 2 < Display.size() && static_cast<unsigned char>(Display[P]) == 0xEF &&
         static_cast<unsigned char>(Display[P + 1]) >= 0x9C && static_cast<unsigned char>(Display[P + 1]) <= 0x9F;
}
}  // namespace

TSynEditBytes::TSynEditBytes(const Glib::RefPtr<Gtk::TextBuffer>& Buffer) : FBuffer(Buffer), FTag(Buffer->create_tag()) {
  FTag->property_background() = "#ffc8c8";
  FTag->property_foreground() = "#b00000";
}

std::string TSynEditBytes::ToDisplay(std::string_view Bytes) {
  std::string out;
  out.reserve(Bytes.size());
  for (size_t p = 0; p < Bytes.size();) {
    size_t n = PlainCharLength(Bytes, p);
    if (n == 0) {
      AppendByteChar(out, static_cast<unsigned char>(Bytes[p]));
      ++p;
    } else {
      out.append(Bytes, p, n);
      p += n;
    }
  }
  return out;
}

std::string TSynEditBytes::ToBytes(const std::string& Display) {
  std::string out;
  out.reserve(Display.size());
  for (size_t p = 0; p < Display.size(); ++p) {
    if (IsStandIn(Display, p)) {
      out += char(((static_cast<unsigned char>(Display[p + 1]) - 0x9C) << 6) |
                  (static_cast<unsigned char>(Display[p + 2]) & 0x3F));
      p += 2;
    } else {
      out += Display[p];
    }
  }
  return out;
}

namespace {
// How many characters the marks of one line may walk in all: each mark costs about a walk of its
// line, so a long line full of scattered bad bytes would otherwise take a time that grows with the
// square of its length. Past it the stand-ins still show, without their colour.
constexpr long long kMarkWalkBudget = 8000000;
}  // namespace

// One mark a run, from the last to the first, and per line no more than the budget allows.
void TSynEditBytes::Mark(int Offset, const Glib::ustring& Text) {
  const std::string& r = Text.raw();
  std::vector<std::pair<int, int>> runs;
  int runStart = -1, lineStart = Offset;
  size_t lineRuns = 0;
  auto endLine = [&](int LineEnd) {
    long long length = std::max(1, LineEnd - lineStart);
    size_t allowed = static_cast<size_t>(std::max(1LL, kMarkWalkBudget / length));
    if (lineRuns > allowed) runs.resize(runs.size() - (lineRuns - allowed));
    lineRuns = 0;
  };
  for (size_t p = 0; p <= r.size(); ++p) {
    if (p < r.size() && (static_cast<unsigned char>(r[p]) & 0xC0) == 0x80) continue;  // inside a character
    bool standIn = IsStandIn(r, p);
    if (standIn && runStart < 0) runStart = Offset;
    if (!standIn && runStart >= 0) {
      runs.emplace_back(runStart, Offset);
      ++lineRuns;
      runStart = -1;
    }
    if (p == r.size() || r[p] == '\n') {
      endLine(Offset);
      lineStart = Offset + 1;
    }
    ++Offset;
  }
  for (auto i = runs.rbegin(); i != runs.rend(); ++i)
    FBuffer->apply_tag(FTag, FBuffer->get_iter_at_offset(i->first), FBuffer->get_iter_at_offset(i->second));
}
