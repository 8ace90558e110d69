#pragma once
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#include <fstream>

// Ends the test program with a message when the rest of the scope takes longer than Seconds, and
// lets the scope take at most 1 GiB more memory: a call that blocks or reads without end fails the
// test instead of hanging it or filling the machine's memory.
class TimeLimit {
public:
  explicit TimeLimit(unsigned Seconds) {
    signal(SIGALRM, [](int) {
      const char message[] = "\nthe time limit passed: a call blocked or read without end\n";
      (void)!write(2, message, sizeof message - 1);
      _exit(124);
    });
    alarm(Seconds);
    unsigned long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    FHaveLimit = pages > 0 && getrlimit(RLIMIT_AS, &FSaved) == 0;
    if (!FHaveLimit) return;
    rlimit bounded = FSaved;
    bounded.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30);
    if (FSaved.rlim_max != RLIM_INFINITY && bounded.rlim_cur > FSaved.rlim_max) bounded.rlim_cur = FSaved.rlim_max;
    setrlimit(RLIMIT_AS, &bounded);
  }
  ~TimeLimit() {
    alarm(0);
    if (FHaveLimit) setrlimit(RLIMIT_AS, &FSaved);
  }
  TimeLimit(const TimeLimit&) = delete;
  TimeLimit& operator=(const TimeLimit&) = delete;

private:
  bool FHaveLimit = false;
  rlimit FSaved{};
};
