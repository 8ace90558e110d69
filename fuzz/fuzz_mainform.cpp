// The main window as a whole: open a text, read the panels, write, read and write again.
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

// The values of the enabled panels; a disabled panel writes no line, so its value is not kept.
std::vector<std::string> Values() {
  std::vector<std::string> v;
  for (TConfigPanel* p : gForm->ConfigPanels()) v.push_back(p->Enabled() ? p->Value() : "(disabled)");
  return v;
}

std::string Shown(const std::vector<std::string>& Lines) {
  std::string s;
  for (const auto& l : Lines) s += "  " + Escaped(l) + "\n";
  return s;
}

std::string ValueDifference(const std::vector<std::string>& A, const std::vector<std::string>& B) {
  std::vector<TConfigPanel*> panels = gForm->ConfigPanels();
  std::string s;
  for (size_t i = 0; i < A.size(); ++i)
    if (A[i] != B[i]) s += "  " + panels[i]->Name() + ": " + Escaped(A[i]) + " then " + Escaped(B[i]) + "\n";
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gForm = TheMainForm();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  WriteScratch(std::string(reinterpret_cast<const char*>(Data), Size));
  gForm->OpenConfig(ScratchFile());
  std::vector<std::string> opened = gForm->SynEdit1->Lines().ToVector();
  std::vector<std::string> read1 = Values();
  gForm->WritePanelsToText();
  std::vector<std::string> written1 = gForm->SynEdit1->Lines().ToVector();
  gForm->ReadPanelsFromText();
  std::vector<std::string> read2 = Values();
  FUZZ_CHECK(read1 == read2, "the written text reads differently on enabled panels:\n" + ValueDifference(read1, read2) +
                                 "opened:\n" + Shown(opened) + "written:\n" + Shown(written1));
  gForm->WritePanelsToText();
  std::vector<std::string> written2 = gForm->SynEdit1->Lines().ToVector();
  FUZZ_CHECK(written1 == written2, "the second write changed the text:\nopened:\n" + Shown(opened) +
                                       "first write:\n" + Shown(written1) + "second write:\n" + Shown(written2));
  ProcessEvents();
  return 0;
}
