#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include <vector>

// A child process that we started, ended by its id.
struct Child {
  pid_t Pid = -1;
  ~Child() {
    if (Pid <= 0) return;
    kill(Pid, SIGTERM);
    waitpid(Pid, nullptr, 0);
  }
};

// Starts Argv on Display (the current one when empty), its output thrown away unless KeepFd names a
// descriptor it must keep.
inline pid_t Spawn(const std::vector<std::string>& Argv, const std::string& Display, int KeepFd = -1) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  if (!Display.empty()) setenv("DISPLAY", Display.c_str(), 1);
  if (KeepFd < 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
  }
  std::vector<char*> args;
  for (const std::string& a : Argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// Starts a virtual X server of the given screen size ("800x480") as Server; its display ":N", or
// empty when it did not start.
inline std::string StartXvfb(Child& Server, const std::string& Screen, const std::vector<std::string>& Extra = {}) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", Screen + "x24",
                                   "-nolisten", "tcp"};
  argv.insert(argv.end(), Extra.begin(), Extra.end());
  Server.Pid = Spawn(argv, "", fds[1]);
  close(fds[1]);
  std::string number;
  char ch;
  while (Server.Pid > 0 && read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
  close(fds[0]);
  return number.empty() ? "" : ":" + number;
}
