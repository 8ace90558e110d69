// Times the main window's work on generated files of growing size, and its start-up against an
// empty window. Run it under an X server; see README.md.
#include <benchmark/benchmark.h>
#include <gtkmm.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include "ConfigFiles.h"
#include "GrowthTable.h"
#include "programstart.h"
#include "TApplication.h"
#include "TForm.h"
#include "TPageControl.h"
#include "TSynEdit.h"
#include "confed.h"
#include "language.h"
#include "main.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
const std::vector<long> kSizes = {50, 1000, 10000, 100000};
const char* const kSettingPage = "HDMI";  // its group value refills the mode list
const char* const kTextPage = "Editor";

fs::path WorkDir;
ConfigFiles* Files = nullptr;

std::string SizedFile(long Lines) { return (WorkDir / ("config-" + std::to_string(Lines) + ".txt")).string(); }

// Handles the events a step caused until its window is drawn. The text view goes on measuring the
// lines below the visible ones in the background afterwards, at a lower priority than input.
void Settle() {
  bool drawn = false;
  Glib::signal_idle().connect([&drawn] {
    drawn = true;
    return false;
  }, GDK_PRIORITY_REDRAW + 1);
  while (!drawn) Gtk::Main::iteration(false);
}

// Handles every waiting event, the background measuring included.
void SettleAll() { Application->ProcessMessages(); }

// Runs one step, with the events it causes, and books its time.
template <class F> void Timed(benchmark::State& State, F Step) {
  SettleAll();  // nothing left over from before
  auto start = Clock::now();
  Step();
  Settle();
  State.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
}

void Open(benchmark::State& State) {
  std::string file = SizedFile(State.range(0));
  for (auto _ : State) Timed(State, [&] { MainForm->OpenConfig(file); });
}

// One line of Size bytes made of Pattern, as a comment: plain text, one run of bytes that are no
// UTF-8, and Latin-1 text (two such bytes in every six).
const struct {
  const char* Name;
  const char* Pattern;
} kLineKinds[] = {{"Plain", "abcd"}, {"BadByteRun", "\xE4\xF6\xFC\xDF"}, {"Latin1", "Gr\xF6\xDF" "e "}};

std::string LineFile(const std::string& Kind, long Size) {
  return (WorkDir / ("line-" + Kind + "-" + std::to_string(Size) + ".txt")).string();
}

void WriteLineFiles() {
  for (const auto& k : kLineKinds)
    for (long n : kSizes) {
      std::string line = "# ";
      while (line.size() < static_cast<size_t>(n)) line += k.Pattern;
      line.resize(static_cast<size_t>(n));
      std::ofstream(LineFile(k.Name, n), std::ios::binary) << line << '\n';
    }
}

void OpenLine(benchmark::State& State, const char* Kind) {
  std::string file = LineFile(Kind, State.range(0));
  for (auto _ : State) Timed(State, [&] { MainForm->OpenConfig(file); });
}

void Read(benchmark::State& State) {
  MainForm->OpenConfig(SizedFile(State.range(0)));
  for (auto _ : State) {
    MainForm->ShowPage(kTextPage);
    Timed(State, [] { MainForm->ShowPage(kSettingPage); });
  }
}

void Write(benchmark::State& State) {
  std::string file = SizedFile(State.range(0));
  for (auto _ : State) {
    MainForm->ShowPage(kSettingPage);
    MainForm->OpenConfig(file);  // the first writing after opening changes the most
    Timed(State, [] { MainForm->ShowPage(kTextPage); });
  }
}

void Save(benchmark::State& State, const char* Page) {
  std::string file = SizedFile(State.range(0)), out = (WorkDir / "saved.txt").string();
  for (auto _ : State) {
    MainForm->ShowPage(Page);
    MainForm->OpenConfig(file);
    Timed(State, [&] { MainForm->SaveConfig(out); });
  }
}
void SaveFromSettingPage(benchmark::State& State) { Save(State, kSettingPage); }
void SaveFromTextPage(benchmark::State& State) { Save(State, kTextPage); }

// The shipped language file with Entries more translations of each language.
std::string LanguageFile(long Entries) {
  fs::path path = WorkDir / ("language-" + std::to_string(Entries) + ".conf");
  if (!fs::exists(path)) {
    std::ifstream in(Translator->Filename(), std::ios::binary);
    std::ofstream out(path, std::ios::binary);
    out << in.rdbuf();
    for (long i = 0; i < Entries; ++i)
      out << "Extra key " << i << (i % 2 ? "-EN" : "-DE") << "=Extra text " << i << "\n";
  }
  return path.string();
}

void Language(benchmark::State& State) {
  std::string shipped = Translator->Filename(), file = LanguageFile(State.range(0));
  // The language's own cost, with the small document start-up has, not the last measure's large one.
  MainForm->OpenConfig(SizedFile(50));
  Translator->SetFilename(file);
  for (auto _ : State) Timed(State, [] { MainForm->ApplyLanguage(); });
  Translator->SetFilename(shipped);
  MainForm->ApplyLanguage();
}

// The peak memory of this process so far, in kB (the kernel's high-water mark of its pages).
double PeakKB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
  return 0;
}

// Hands the child's peak memory to the parent: the parent's own figures would include its pages.
void ReportPeak() {
  if (const char* to = std::getenv("VANDREL_BENCH_PEAK")) std::ofstream(to) << PeakKB() << '\n';
}

// Wall time from start to exit of a child that ends once its window is mapped, and its peak memory.
void Spawn(benchmark::State& State, const std::vector<std::string>& Argv) {
  double peak = 0;
  std::string report = (WorkDir / "peak.txt").string();
  setenv("VANDREL_BENCH_PEAK", report.c_str(), 1);
  for (auto _ : State) {
    std::vector<char*> args;
    for (const std::string& a : Argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
      execv(args[0], args.data());
      std::_Exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    State.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      State.SkipWithError("the child did not reach a mapped window");
      return;
    }
    double kb = 0;
    std::ifstream(report) >> kb;
    peak = std::max(peak, kb);
  }
  State.counters["peak_kB"] = peak;
}

std::string SelfPath() { return fs::read_symlink("/proc/self/exe").string(); }

void StartupMainWindow(benchmark::State& State) { Spawn(State, {SelfPath(), "--startup", Files->StockFile()}); }
std::string EmptyWindowPath() { return (fs::path(SelfPath()).parent_path() / "vandrel_emptywindow").string(); }
void StartupEmptyWindow(benchmark::State& State) { Spawn(State, {EmptyWindowPath()}); }
void StartupLabelAndPicture(benchmark::State& State) { Spawn(State, {EmptyWindowPath(), "--label-and-picture"}); }

// Ends the start-up once the X server reports the main window mapped, as for the empty window.
gboolean MainWindowMapped(GSignalInvocationHint*, guint, const GValue* Params, gpointer) {
  if (MainForm && g_value_get_object(&Params[0]) == static_cast<gpointer>(MainForm->GtkWindow()->gobj())) {
    ReportPeak();
    std::_Exit(0);
  }
  return TRUE;
}

// The program's own start-up, step for step, ended as soon as the main window is mapped. The hook
// is in place before GTK starts: the window is the program's to make.
int StartupChild(int argc, char** argv) {
  gpointer widgets = g_type_class_ref(GTK_TYPE_WIDGET);
  g_signal_add_emission_hook(g_signal_lookup("map-event", GTK_TYPE_WIDGET), 0, MainWindowMapped, nullptr, nullptr);
  g_type_class_unref(widgets);
  RunProgram(argc, argv);
  return 1;
}

// The 50 MB file: each step once, with the process's peak memory after it.
void Huge() {
  std::string file = (WorkDir / "config-huge.txt").string();
  Files->Write(file, 1700000);
  double mb = static_cast<double>(fs::file_size(file)) / 1e6, before = PeakKB();
  std::cout << "\n50 MB file: " << mb << " MB, peak before " << before / 1e3 << " MB; the goal is a peak of at most "
            << 3 * mb << " MB\n";
  auto step = [&](const char* Name, const std::function<void()>& F) {
    auto start = Clock::now();
    F();
    double call = std::chrono::duration<double>(Clock::now() - start).count();
    Settle();
    double drawn = std::chrono::duration<double>(Clock::now() - start).count();
    SettleAll();
    double all = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("| %s | %.2f s | drawn %.2f s | idle %.2f s | peak %.0f MB |\n", Name, call, drawn, all,
                PeakKB() / 1e3);
    std::fflush(stdout);
  };
  MainForm->ShowPage(kSettingPage);
  step("open", [&] { MainForm->OpenConfig(file); });
  step("show the text page", [] { MainForm->ShowPage(kTextPage); });
  step("show a setting page", [] { MainForm->ShowPage(kSettingPage); });
  step("save from the setting page", [&] { MainForm->SaveConfig((WorkDir / "saved.txt").string()); });
}
}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--startup") == 0) {
    argv[1] = argv[0];  // the program sees the file as its first parameter
    --argc;
    ++argv;
    return StartupChild(argc, argv);
  }
  bool huge = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--huge") == 0) {
      huge = true;
      std::memmove(argv + i, argv + i + 1, sizeof(char*) * static_cast<size_t>(argc - i));
      --argc;
      break;
    }
  benchmark::Initialize(&argc, argv);

  char tmpl[] = "/tmp/vandrel-bench-XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  WorkDir = tmpl;
  ConfigFiles files(VANDREL_FIXTURES_DIR);
  Files = &files;
  for (long n : kSizes) files.Write(SizedFile(n), static_cast<size_t>(n));
  WriteLineFiles();

  // The main window as the program makes it, on screen.
  StartProgram();
  MainForm->Show();
  for (int i = 0; i < 200 && !Application->MainFormShown(); ++i) {
    Settle();
    usleep(5000);
  }

  for (auto* b : {benchmark::RegisterBenchmark("Open", Open), benchmark::RegisterBenchmark("Read", Read),
                  benchmark::RegisterBenchmark("Write", Write),
                  benchmark::RegisterBenchmark("SaveFromSettingPage", SaveFromSettingPage),
                  benchmark::RegisterBenchmark("SaveFromTextPage", SaveFromTextPage),
                  benchmark::RegisterBenchmark("Language", Language)})
    for (long n : kSizes) b->Arg(n)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.2);
  for (const auto& k : kLineKinds) {
    auto* b = benchmark::RegisterBenchmark(("OpenLine" + std::string(k.Name)).c_str(), OpenLine, k.Name);
    for (long n : kSizes) b->Arg(n)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.2);
  }
  for (auto* b : {benchmark::RegisterBenchmark("StartupMainWindow", StartupMainWindow),
                  benchmark::RegisterBenchmark("StartupEmptyWindow", StartupEmptyWindow),
                  benchmark::RegisterBenchmark("StartupLabelAndPicture", StartupLabelAndPicture)})
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

  GrowthTable table(kSizes);
  // The 50 MB file alone, so that its peak memory is not the one the other measures left behind.
  if (!huge) {
    benchmark::RunSpecifiedBenchmarks(&table);
    table.PrintTable(std::cout);
  }

  double main = table.Millis("StartupMainWindow"), empty = table.Millis("StartupEmptyWindow");
  if (main > 0 && empty > 0) {
    double pm = table.Counter("StartupMainWindow", "peak_kB"), pe = table.Counter("StartupEmptyWindow", "peak_kB");
    std::printf("\n| start-up to a mapped window | %.1f ms | empty window %.1f ms | %.2f x |\n", main, empty, main / empty);
    std::printf("| peak memory, stock file | %.1f MB | empty window %.1f MB | %.2f x |\n", pm / 1e3, pe / 1e3, pm / pe);
    if (double least = table.Millis("StartupLabelAndPicture"); least > 0)
      std::printf("| start-up of an empty window with one label and one toolbar picture | %.1f ms | empty window %.1f ms "
                  "| %.2f x |\n", least, empty, least / empty);
  }
  if (huge) Huge();

  benchmark::Shutdown();
  FreeProgramObjects();
  fs::remove_all(WorkDir);
  std::cout.flush();
  std::fflush(stdout);
  std::_Exit(0);
}
