// Drives the built program as its own process through the X server, as a user would:
// starts it, finds its windows, points, clicks and types with xdotool, and ends it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include "dialogs.h"

extern char** environ;

class E2eDriver {
 public:
  using Clock = std::chrono::steady_clock;

  E2eDriver() = default;
  E2eDriver(const E2eDriver&) = delete;
  E2eDriver& operator=(const E2eDriver&) = delete;

  // A program that a failed test leaves behind must not outlive it.
  ~E2eDriver() {
    if (Running()) {
      kill(FPid, SIGKILL);
      waitpid(FPid, &FStatus, 0);
    }
  }

  // Runs a tool to its end (killed after TimeoutMs) and gives its standard output.
  static std::string Run(const std::vector<std::string>& Argv, int* Status = nullptr, int TimeoutMs = kPatience) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addclose(&fa, fds[1]);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args = CArgs(Argv);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    std::string out;
    if (rc != 0) {
      close(fds[0]);
      if (Status) *Status = -1;
      return out;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(TimeoutMs);
    for (;;) {
      int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
      if (left <= 0) {
        kill(pid, SIGKILL);
        break;
      }
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, left) <= 0) continue;
      char buf[4096];
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, size_t(n));
    }
    close(fds[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    if (Status) *Status = st;
    return out;
  }

  // Starts the program with DISPLAY and the rest of the environment inherited.
  bool Start(const std::string& Binary, const std::vector<std::string>& Args) {
    std::vector<std::string> argv{Binary};
    argv.insert(argv.end(), Args.begin(), Args.end());
    std::vector<char*> args = CArgs(argv);
    FExited = false;
    return posix_spawn(&FPid, args[0], nullptr, nullptr, args.data(), environ) == 0;
  }

  bool Running() {
    if (FPid <= 0 || FExited) return false;
    if (waitpid(FPid, &FStatus, WNOHANG) == FPid) FExited = true;
    return !FExited;
  }

  // "running", "exit code N" or "killed by signal N", for failure messages.
  std::string State() {
    if (Running()) return "running";
    if (FPid <= 0) return "not started";
    if (WIFEXITED(FStatus)) return "exit code " + std::to_string(WEXITSTATUS(FStatus));
    if (WIFSIGNALED(FStatus)) return "killed by signal " + std::to_string(WTERMSIG(FStatus));
    return "ended";
  }

  bool ExitedNormally() { return !Running() && FPid > 0 && WIFEXITED(FStatus) && WEXITSTATUS(FStatus) == 0; }

  // Polls Condition until it holds; gives up at the timeout or when the program has ended.
  bool WaitFor(const std::function<bool()>& Condition, int TimeoutMs = kPatience) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(TimeoutMs);
    for (;;) {
      if (Condition()) return true;
      if (!Running() || Clock::now() >= deadline) return Condition();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  bool WaitExit(int TimeoutMs = kPatience) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(TimeoutMs);
    while (Running() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return !Running();
  }

  // The visible windows of the program, by their X ids.
  std::vector<std::string> Windows() {
    std::vector<std::string> ids;
    std::string out = Run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(FPid)});
    size_t at = 0;
    while (at < out.size()) {
      size_t end = out.find('\n', at);
      if (end == std::string::npos) end = out.size();
      if (end > at) ids.push_back(out.substr(at, end - at));
      at = end + 1;
    }
    return ids;
  }

  static std::string WindowName(const std::string& Id) {
    std::string name = Run({"xdotool", "getwindowname", Id});
    if (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
  }

  // The first visible window of the program whose caption satisfies Matches; empty when none
  // appears in time.
  std::string WaitWindow(const std::function<bool(const std::string&)>& Matches, int TimeoutMs = kPatience) {
    std::string found;
    WaitFor(
        [&] {
          for (const std::string& id : Windows())
            if (Matches(WindowName(id))) {
              found = id;
              return true;
            }
          return false;
        },
        TimeoutMs);
    return found;
  }

  bool WaitWindowGone(const std::string& Id, int TimeoutMs = kPatience) {
    return WaitFor(
        [&] {
          for (const std::string& id : Windows())
            if (id == Id) return false;
          return true;
        },
        TimeoutMs);
  }

  // Without a window manager the input focus has to be given by hand.
  static void Focus(const std::string& Id) { Run({"xdotool", "windowfocus", "--sync", Id}); }

  // Moves the pointer to a position inside the window.
  static void PointAt(const std::string& Id, int X, int Y) {
    Run({"xdotool", "mousemove", "--sync", "--window", Id, std::to_string(X), std::to_string(Y)});
  }

  // Out of every window, so that a test starts with no pointer over the program.
  static void ParkPointer() { Run({"xdotool", "mousemove", "--sync", "0", "0"}); }

  static void Click() { Run({"xdotool", "click", "1"}); }

  // Key presses in xdotool's names ("Tab", "ctrl+s"), a short pause between two, as a user types.
  static void Keys(const std::vector<std::string>& Names, int DelayMs = 150) {
    std::vector<std::string> argv{"xdotool", "key", "--delay", std::to_string(DelayMs)};
    argv.insert(argv.end(), Names.begin(), Names.end());
    Run(argv);
  }

  static void Type(const std::string& Text, int DelayMs = 80) {
    Run({"xdotool", "type", "--delay", std::to_string(DelayMs), Text});
  }

 private:
  static std::vector<char*> CArgs(const std::vector<std::string>& Argv) {
    std::vector<char*> args;
    for (const std::string& a : Argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    return args;
  }

  pid_t FPid = 0;
  int FStatus = 0;
  bool FExited = false;
};
