#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <string>

// A virtual X server of the test's own, the display of every program the test starts while it
// lives: real pointer and key events there reach no window of a test running beside it.
class OwnDisplay {
public:
  OwnDisplay() {
    if (const char* d = std::getenv("DISPLAY")) FSaved = d;
    int fds[2];
    if (pipe(fds) != 0) return;
    FServer = fork();
    if (FServer == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char ch;
    while (FServer > 0 && read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
    close(fds[0]);
    if (number.empty()) return;
    FName = ":" + number;
    setenv("DISPLAY", FName.c_str(), 1);
  }
  ~OwnDisplay() {
    if (FSaved.empty())
      unsetenv("DISPLAY");
    else
      setenv("DISPLAY", FSaved.c_str(), 1);
    if (FServer > 0) {
      kill(FServer, SIGTERM);
      waitpid(FServer, nullptr, 0);
    }
  }
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;
  // ":N", or empty when the server did not start.
  const std::string& Name() const { return FName; }

private:
  pid_t FServer = -1;
  std::string FName, FSaved;
};
