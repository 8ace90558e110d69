// The toolkit catalogue reader: a catalogue is taken whole or not at all, and only as UTF-8.
#include <glib.h>
#include <cstdint>
#include <map>
#include <string>
#include "FuzzSupport.h"
#include "TObject.h"
#include "ToolkitCatalogue.h"
#include "ToolkitStrings.h"

namespace {
std::map<std::string, std::string> Texts() {
  std::map<std::string, std::string> t;
  for (const char* const* o = ToolkitStrings::Originals(); *o; ++o) t[*o] = ToolkitStrings::Text(*o);
  return t;
}

void ResetTexts() {
  for (const char* const* o = ToolkitStrings::Originals(); *o; ++o) ToolkitStrings::SetText(*o, *o);
}

// The texts after reading the scratch file, or the failure's message.
bool Read(std::map<std::string, std::string>& Result, std::string& Failure) {
  ResetTexts();
  try {
    TranslateToolkitStrings(ScratchFile());
  } catch (const Exception& e) {
    Failure = e.what();
    Result = Texts();
    return false;
  }
  Result = Texts();
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  const std::string data(reinterpret_cast<const char*>(Data), Size);
  WriteScratch(data);
  ResetTexts();
  const std::map<std::string, std::string> originals = Texts();
  std::map<std::string, std::string> first, second;
  std::string failure1, failure2;
  bool ok1 = Read(first, failure1);
  if (!ok1) {
    FUZZ_CHECK(first == originals, "a refused catalogue changed texts: " + failure1);
    FUZZ_CHECK(failure1.find(ScratchFile()) != std::string::npos, "the failure names no file: " + failure1);
  }
  for (const auto& [original, text] : first)
    FUZZ_CHECK(g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr),
               "the text of " + Escaped(original) + " became " + Escaped(text) + ", no UTF-8");
  // The same file reads the same way: no state of the reader survives a call. (The wording of a
  // refusal may differ: libgettextpo's grammar keeps a plural-form counter across reads.)
  bool ok2 = Read(second, failure2);
  FUZZ_CHECK(ok1 == ok2 && first == second,
             "reading " + Escaped(data) + " twice differs: " + failure1 + " / " + failure2);
  ResetTexts();
  return 0;
}
