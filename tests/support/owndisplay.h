#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include "childprocess.h"

// A virtual X server of the test's own, the display of every program the test starts while it
// lives: real pointer and key events there reach no window of a test running beside it.
class OwnDisplay {
public:
  OwnDisplay() {
    if (const char* d = std::getenv("DISPLAY")) FSaved = d;
    FName = StartXvfb(FServer, "1600x1200");
    if (FName.empty()) return;
    setenv("DISPLAY", FName.c_str(), 1);
  }
  ~OwnDisplay() {
    if (FSaved.empty())
      unsetenv("DISPLAY");
    else
      setenv("DISPLAY", FSaved.c_str(), 1);
  }
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;
  // ":N", or empty when the server did not start.
  const std::string& Name() const { return FName; }

private:
  Child FServer;  // ended once the destructor has put DISPLAY back
  std::string FName, FSaved;
};
