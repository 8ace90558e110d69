#include "FuzzSupport.h"
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include "TApplication.h"
#include "confed.h"
#include "language.h"
#include "main.h"
#include "testfiles.h"

void FuzzFault(const char* File, int Line, const std::string& What) {
  std::fprintf(stderr, "\n==== property broken at %s:%d\n%s\n", File, Line, What.c_str());
  std::fflush(stderr);
  std::abort();
}

std::string Escaped(const std::string& S) {
  static const char* const hex = "0123456789abcdef";
  std::string r = "\"";
  for (unsigned char c : S) {
    if (c == '\\' || c == '"') {
      r += '\\';
      r += char(c);
    } else if (c >= 32 && c < 127) {
      r += char(c);
    } else {
      r += "\\x";
      r += hex[c >> 4];
      r += hex[c & 15];
    }
  }
  return r + "\"";
}

const std::string& ScratchFile() {
  static const std::string name = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/vandrel-fuzz-" + std::to_string(getpid());
  }();
  return name;
}

void WriteScratch(const std::string& Data) { WriteFile(ScratchFile(), Data); }

namespace {
// The scratch file leaves with the process (an abort leaves it, for the record).
struct TScratchCleanup {
  ~TScratchCleanup() { unlink(ScratchFile().c_str()); }
} gCleanup;
}  // namespace

void StartGtk() {
  if (!Application) Application = new TApplication;
  Application->SetTitle("Vandrel");
  Application->Initialize();
}

TMainForm* TheMainForm() {
  if (MainForm) return MainForm;
  ConfigSetup = new TConfigSetup;
  Translator = new TTranslate;
  StartGtk();
  RequireDerivedFormResource = true;
  Application->CreateForm(MainForm);
  ProcessEvents();
  return MainForm;
}

void ProcessEvents() { Application->ProcessMessages(); }

std::string EscapedLines(const std::vector<std::string>& Lines) {
  std::string s;
  for (const auto& l : Lines) s += "  " + Escaped(l) + "\n";
  return s;
}
