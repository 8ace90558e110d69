#pragma once
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#include "childprocess.h"
#include "dialogs.h"

// Runs of a test again on a display of its own under the openbox window manager.

// Whether openbox, Xvfb and xprop are installed.
inline bool OpenboxInstalled() {
  return std::system("command -v openbox >/dev/null && command -v Xvfb >/dev/null && command -v xprop >/dev/null") == 0;
}

// Starts openbox on Display as Wm; whether it took over the display (it takes long on a busy machine).
inline bool StartOpenbox(Child& Wm, const std::string& Display) {
  Wm.Pid = Spawn({"openbox", "--sm-disable"}, Display);
  const std::string onDisplay = "DISPLAY=" + Display + " xprop -root ";
  const std::string ready = onDisplay + "_NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && " + onDisplay +
                            "_NET_WORKAREA 2>/dev/null | grep -q CARDINAL";
  return WaitUntil([&] { return std::system(ready.c_str()) == 0; });
}

// Runs the tests of this test program that Filter names on Display, with the variables Env set;
// whether they passed.
inline bool RunAgainOn(const std::string& Display, const std::string& Filter,
                       const std::vector<std::pair<std::string, std::string>>& Env) {
  pid_t run = fork();
  if (run < 0) return false;
  if (run == 0) {
    setenv("DISPLAY", Display.c_str(), 1);
    for (const auto& [name, value] : Env) setenv(name.c_str(), value.c_str(), 1);
    const std::string filter = "--gtest_filter=" + Filter;
    execl("/proc/self/exe", "test", filter.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(run, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
