// Line classification and every panel's reading and writing of its line, on the real main window.
#include <cstdint>
#include <string>
#include <vector>
#include "FuzzSupport.h"
#include "SysUtils.h"
#include "confed.h"
#include "ConfigLine.h"
#include "main.h"

namespace {
std::vector<TConfigPanel*> gPanels;

const char* ClassName(TPropLine C) {
  switch (C) {
    case plProp: return "plProp";
    case plCommentNoProp: return "plCommentNoProp";
    case plCommentProp: return "plCommentProp";
    case plNone: return "plNone";
  }
  return "?";
}

// As reading does before a text: every panel at its default, even one whose style refuses it.
void ResetPanel(TConfigPanel* P) {
  P->SetDefault();
  if (P->Value() != P->DefaultValue()) P->ClearToDefault();
}

void CheckLine(const std::string& Raw) {
  std::string line = Trim(Raw);
  if (line.empty() || line[0] == '#') return;  // reading offers no such line
  for (TConfigPanel* p : gPanels) {
    // Writing classifies the lines as they stand, reading classifies them trimmed.
    TPropLine raw = MatchConfigLine(Raw, p), trimmed = MatchConfigLine(line, p);
    FUZZ_CHECK(raw == trimmed, "panel " + p->Name() + " (" + p->Prop() + "): " + Escaped(Raw) + " is " +
                                   ClassName(raw) + ", trimmed it is " + ClassName(trimmed));
  }
  for (TConfigPanel* p : gPanels) {
    if (MatchConfigLine(line, p) != plProp) continue;
    std::string before = p->Value();
    p->ReadFromLine(line);
    const std::string value = p->Value();
    const std::string who = "panel " + p->Name() + " (" + p->Prop() + ") reading " + Escaped(line);
    if (!p->ValueAccepted()) {
      FUZZ_CHECK(value == before, who + ": refused, yet its value went from " + Escaped(before) + " to " +
                                      Escaped(value));
      ResetPanel(p);
      continue;
    }
    FUZZ_CHECK(value == p->LineValue(line), who + ": accepted " + Escaped(value) + ", the line says " +
                                                 Escaped(p->LineValue(line)));
    std::string written = p->GetConfigLine();
    if (!written.empty()) {
      const std::string what = who + " wrote " + Escaped(written);
      FUZZ_CHECK(MatchConfigLine(written, p) == plProp, what + ", which is no line of its key");
      FUZZ_CHECK(p->LineValue(written) == value, what + ", which reads as " + Escaped(p->LineValue(written)) +
                                                     " instead of " + Escaped(value));
      p->ReadFromLine(written);
      FUZZ_CHECK(p->ValueAccepted() && p->Value() == value,
                 what + "; read back, its value is " + Escaped(p->Value()));
    }
    ResetPanel(p);
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TMainForm* f = TheMainForm();
  gPanels = f->ConfigPanels();
  if (gPanels.size() != 66) FuzzFault(__FILE__, __LINE__, "the main window has " +
                                      std::to_string(gPanels.size()) + " setting panels, not 66");
  for (TConfigPanel* p : gPanels) ResetPanel(p);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  std::string text(reinterpret_cast<const char*>(Data), Size);
  // Each piece stands for one line of the editor, which never holds a line break.
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    CheckLine(text.substr(start, end - start));
    start = end + 1;
  }
  ProcessEvents();
  return 0;
}
