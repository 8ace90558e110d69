#pragma once
// What every fuzz target shares: reporting a broken property, a scratch file, GTK and the main window.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A broken property is a fault like a crash: print what was seen and abort, so libFuzzer keeps the input.
[[noreturn]] void FuzzFault(const char* File, int Line, const std::string& What);
#define FUZZ_CHECK(Cond, What)                                  \
  do {                                                          \
    if (!(Cond)) FuzzFault(__FILE__, __LINE__, (What));          \
  } while (0)

// Shows bytes with every non-printable one escaped, for fault reports.
std::string Escaped(const std::string& S);
// Lines shown one a line, indented and escaped.
std::string EscapedLines(const std::vector<std::string>& Lines);

// One file in a folder of this process's own in the temporary folder, rewritten for each input;
// the folder and all in it go when the process ends.
const std::string& ScratchFile();
void WriteScratch(const std::string& Data);

// Starts GTK once for the targets whose code under test builds widgets (under Xvfb).
void StartGtk();
// Creates the main window as the program does, once; later calls return the same window.
class TMainForm;
TMainForm* TheMainForm();
// Lets GTK handle what the last input queued.
void ProcessEvents();
