#pragma once
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <functional>

// Runs Body in a child process as a user without root's rights (nobody, when the tests run as root),
// so that permissions are honoured; gives Body's result (0 to 255), or -1 when the child failed.
inline int AsOtherUser(const std::function<int()>& Body) {
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(254);
    _exit(Body());
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs the rest of the scope in this process with nobody's rights, when the tests run as root, so
// that a file of root's that grants others nothing cannot be opened.
class TWithoutRights {
public:
  TWithoutRights() { FDropped = geteuid() == 0 && seteuid(65534) == 0; }
  ~TWithoutRights() {
    if (FDropped && seteuid(0) != 0) std::abort();
  }
  TWithoutRights(const TWithoutRights&) = delete;
  TWithoutRights& operator=(const TWithoutRights&) = delete;

private:
  bool FDropped = false;
};
