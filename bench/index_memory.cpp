// Counts what the main window's line index and its reading and writing of the panels allocate on
// the 50 MB file (1.7 million lines), apart from the document itself. Run it under an X server.
#include <gtkmm.h>
#include <malloc.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include "ConfigFiles.h"
#include "programstart.h"
#include "TApplication.h"
#include "TLineIndex.h"
#include "TStrings.h"
#include "confed.h"
#include "language.h"
#include "main.h"

namespace {
// The C++ heap of this process: bytes in use now and their high-water mark.
size_t Now = 0, Peak = 0;

void* Take(size_t N) {
  void* p = std::malloc(N == 0 ? 1 : N);
  if (!p) throw std::bad_alloc();
  Now += malloc_usable_size(p);
  if (Now > Peak) Peak = Now;
  return p;
}

void Give(void* P) {
  if (!P) return;
  Now -= malloc_usable_size(P);
  std::free(P);
}

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point Since) { return std::chrono::duration<double>(Clock::now() - Since).count(); }

// Runs Step and prints its time, the bytes it left and its peak above what was in use before, per line.
template <class F> void Measure(const char* Name, double Lines, F Step) {
  size_t before = Now;
  Peak = Now;
  auto start = Clock::now();
  Step();
  double s = Seconds(start);
  std::printf("| %s | %.2f s | left %.1f B/line | peak %.1f B/line (%.1f MB) |\n", Name, s,
              (static_cast<double>(Now) - static_cast<double>(before)) / Lines,
              static_cast<double>(Peak - before) / Lines, static_cast<double>(Peak - before) / 1e6);
  std::fflush(stdout);
}
}  // namespace

void* operator new(size_t N) { return Take(N); }
void* operator new[](size_t N) { return Take(N); }
void operator delete(void* P) noexcept { Give(P); }
void operator delete[](void* P) noexcept { Give(P); }
void operator delete(void* P, size_t) noexcept { Give(P); }
void operator delete[](void* P, size_t) noexcept { Give(P); }

int main(int argc, char** argv) {
  const size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1700000;
  ConfigFiles files(VANDREL_FIXTURES_DIR);
  StartProgram();
  std::vector<TConfigPanel*> panels = MainForm->ConfigPanels();

  TStringList document;
  {
    std::vector<std::string> lines = files.Make(count);
    document.AddStrings(lines);
  }
  const double n = static_cast<double>(count);
  std::printf("%zu lines, %zu panels\n", count, panels.size());
  Measure("index of the document, built and dropped", n, [&] { TLineIndex index(document, panels); });
  {
    size_t before = Now;
    auto start = Clock::now();
    TLineIndex index(document, panels);
    std::printf("| index kept | %.2f s | %.1f B/line |\n", Seconds(start), static_cast<double>(Now - before) / n);
  }

  // The same document in the editor, read into the panels and written back.
  std::string file = (std::filesystem::temp_directory_path() / "vandrel-index-memory.txt").string();
  files.Write(file, count);
  document.Clear();
  Measure("open the file (the editor's lines included)", n, [&] { MainForm->OpenConfig(file); });
  Measure("read the panels", n, [] { MainForm->ReadPanelsFromText(); });
  Measure("write the panels", n, [] { MainForm->WritePanelsToText(); });
  Measure("write again", n, [] { MainForm->WritePanelsToText(); });
  std::filesystem::remove(file);
  FreeProgramObjects();
  std::fflush(stdout);
  std::_Exit(0);
}
