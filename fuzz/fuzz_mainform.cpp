// The main window as a whole: open a text, read the panels, write, read and write again; with no
// panel changed by the user, neither write changes a line.
#include <cstdint>
#include <string>
#include <vector>
#include "FuzzSupport.h"
#include "TStrings.h"
#include "TSynEdit.h"
#include "confed.h"
#include "main.h"

namespace {
TMainForm* gForm = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gForm = TheMainForm();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  WriteScratch(std::string(reinterpret_cast<const char*>(Data), Size));
  gForm->OpenConfig(ScratchFile());
  std::vector<std::string> opened = gForm->SynEdit1->Lines().ToVector();
  gForm->WritePanelsToText();
  std::vector<std::string> written1 = gForm->SynEdit1->Lines().ToVector();
  gForm->ReadPanelsFromText();
  gForm->WritePanelsToText();
  std::vector<std::string> written2 = gForm->SynEdit1->Lines().ToVector();
  FUZZ_CHECK(written1 == opened, "a write with no panel changed altered the text:\nopened:\n" + EscapedLines(opened) +
                                     "written:\n" + EscapedLines(written1));
  FUZZ_CHECK(written1 == written2, "the second write changed the text:\nopened:\n" + EscapedLines(opened) +
                                       "first write:\n" + EscapedLines(written1) + "second write:\n" + EscapedLines(written2));
  ProcessEvents();
  return 0;
}
