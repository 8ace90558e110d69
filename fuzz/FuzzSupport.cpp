#include "FuzzSupport.h"
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include "TApplication.h"
#include "main.h"
#include "programstart.h"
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

namespace {
// A folder of this process's own in the temporary folder: the scratch file and whatever the code
// under test writes beside it (temporary files of a save, backups) leave with the process.
class TScratchFolder {
public:
  TScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/vandrel-fuzz-XXXXXX";
    if (!mkdtemp(folder.data())) FuzzFault(__FILE__, __LINE__, "no scratch folder in " + folder);
    FFolder = folder;
    FFile = FFolder + "/input";
  }
  // An abort skips this and leaves the folder, for the record.
  ~TScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FFolder, ignored);
  }
  const std::string& File() const { return FFile; }

private:
  std::string FFolder, FFile;
};

TScratchFolder& Scratch() {
  static TScratchFolder folder;
  return folder;
}
}  // namespace

const std::string& ScratchFile() { return Scratch().File(); }

void WriteScratch(const std::string& Data) { WriteFile(ScratchFile(), Data); }

void StartGtk() {
  if (!Application) CreateProgramObjects();
  Application->Initialize();
}

TMainForm* TheMainForm() {
  if (MainForm) return MainForm;
  StartProgram();
  ProcessEvents();
  return MainForm;
}

void ProcessEvents() { Application->ProcessMessages(); }

std::string EscapedLines(const std::vector<std::string>& Lines) {
  std::string s;
  for (const auto& l : Lines) s += "  " + Escaped(l) + "\n";
  return s;
}
