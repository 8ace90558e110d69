#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include "dialogs.h"

// Expects the started program Pid to show a window whose title matches the xdotool pattern on
// screen, and to be still running then; ends it either way.
inline void ExpectWindowThenStop(pid_t Pid, const std::string& TitlePattern) {
  const std::string search =
      "xdotool search --onlyvisible --pid " + std::to_string(Pid) + " --name '" + TitlePattern + "' >/dev/null 2>&1";
  const testing::AssertionResult found =
      WaitUntil("a window titled " + TitlePattern, [&] { return std::system(search.c_str()) == 0; });
  int status = 0;
  EXPECT_EQ(waitpid(Pid, &status, WNOHANG), 0) << "the program ended early";
  kill(Pid, SIGTERM);
  waitpid(Pid, &status, 0);
  EXPECT_TRUE(found);
}
