#pragma once
#include <unistd.h>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>
#include "TFileCalls.h"

// One call through the program's file-call seam, as a fault sees it.
struct FileCall {
  std::string Name;  // "create", "open", "read", "write", "fsync", "close", "rename", "link", "stat",
                     // "lstat", "realpath", "fchmod", "fchown", "unlink", "acl", "xattr"
  int Step = 0;      // 1 for the first call counted since the harness was made or Reset
  std::string Path;  // the file named (for a watch of "create", the one made), or the source of a rename or
                     // link ("" where only a descriptor is given)
  std::string To;    // the target of a rename or link, or of an access copy
  int Fd = -1;       // of the call, or the one a "create" gives
  int Flags = 0;     // of an open
};

// The program's file calls, counted and named, with the faults a test chooses; the real calls come
// back when it goes out of scope. One at a time: a second while one lives is a test's own fault.
class FileFaults {
public:
  // Gives the error number the call fails with, or 0 for the real call.
  using TFault = std::function<int(const FileCall&)>;
  // Told of every real call made, with its result (-1 for a failure, errno then set).
  using TWatch = std::function<void(const FileCall&, long Result)>;

  FileFaults() {
    Active() = this;
    TFileCalls c = Real();
    c.MakeTemp = [](char* T) {
      FileCall call = Call("create", T);
      if (int error = Active()->Count(call)) return errno = error, -1;
      const int fd = Real().MakeTemp(T);
      call.Path = T;  // the name made, and its descriptor
      call.Fd = fd;
      return Active()->Done(call, fd);
    };
    c.Open = [](const char* P, int F) { return Run<int>(Call("open", P, "", -1, F), [&] { return Real().Open(P, F); }); };
    c.Read = [](int Fd, void* B, size_t N) {
      return Run<ssize_t>(Call("read", "", "", Fd), [&] { return Real().Read(Fd, B, N); });
    };
    c.Write = [](int Fd, const void* B, size_t N) {
      // A process ended at a write gets half of its bytes out first, as a kill in mid-write.
      if (Active()->FCount + 1 == Active()->FStopAt && N > 1 && Real().Write(Fd, B, N / 2) < 0) _exit(1);
      return Run<ssize_t>(Call("write", "", "", Fd), [&] { return Real().Write(Fd, B, N); });
    };
    c.Fsync = [](int Fd) { return Run<int>(Call("fsync", "", "", Fd), [&] { return Real().Fsync(Fd); }); };
    c.Close = [](int Fd) {
      FileCall call = Call("close", "", "", Fd);
      if (int error = Active()->Count(call)) {
        Real().Close(Fd);  // a failed close still releases the descriptor
        return errno = error, -1;
      }
      return Active()->Done(call, Real().Close(Fd));
    };
    c.Rename = [](const char* A, const char* B) { return Run<int>(Call("rename", A, B), [&] { return Real().Rename(A, B); }); };
    c.Link = [](const char* A, const char* B) { return Run<int>(Call("link", A, B), [&] { return Real().Link(A, B); }); };
    c.Stat = [](const char* P, struct stat* S) { return Run<int>(Call("stat", P), [&] { return Real().Stat(P, S); }); };
    c.Lstat = [](const char* P, struct stat* S) { return Run<int>(Call("lstat", P), [&] { return Real().Lstat(P, S); }); };
    c.RealPath = [](const char* P) -> char* {
      FileCall call = Call("realpath", P);
      if (int error = Active()->Count(call)) return errno = error, nullptr;
      char* real = Real().RealPath(P);
      Active()->Done(call, real ? 0L : -1L);
      return real;
    };
    c.Fchmod = [](int Fd, mode_t M) { return Run<int>(Call("fchmod", "", "", Fd), [&] { return Real().Fchmod(Fd, M); }); };
    c.Fchown = [](int Fd, uid_t U, gid_t G) {
      return Run<int>(Call("fchown", "", "", Fd), [&] { return Real().Fchown(Fd, U, G); });
    };
    c.Unlink = [](const char* P) { return Run<int>(Call("unlink", P), [&] { return Real().Unlink(P); }); };
    c.CopyPermissions = [](const char* F, int From, const char* T, int To, error_context* C) {
      return Run<int>(Call("acl", F, T, To), [&] { return Real().CopyPermissions(F, From, T, To, C); });
    };
    c.CopyAttributes = [](const char* F, int From, const char* T, int To, int (*K)(const char*, error_context*),
                          error_context* C) {
      return Run<int>(Call("xattr", F, T, To), [&] { return Real().CopyAttributes(F, From, T, To, K, C); });
    };
    FileCalls = c;
  }
  ~FileFaults() {
    FileCalls = Real();
    Active() = nullptr;
  }
  FileFaults(const FileFaults&) = delete;
  FileFaults& operator=(const FileFaults&) = delete;

  // The calls as the program makes them, for code that must run unwatched while a harness lives.
  static const TFileCalls& Real() {
    static const TFileCalls real = FileCalls;
    return real;
  }

  // Counts afresh from step 1: the call numbered FailAt fails with Error, and at StopAt the process
  // ends as if killed (0: neither).
  void Reset(int FailAt = 0, int StopAt = 0, int Error = EIO) {
    FCount = 0;
    FFailAt = FailAt;
    FStopAt = StopAt;
    FError = Error;
    FNames.clear();
  }
  // A fault of the test's own, asked before each call (after the numbered fault); nullptr: none.
  void SetFault(TFault Fault) { FFault = std::move(Fault); }
  void SetWatch(TWatch Watch) { FWatch = std::move(Watch); }

  int Count() const { return FCount; }
  const std::vector<std::string>& Names() const { return FNames; }
  // The step of the first call of that name, or 0.
  int FirstStep(const std::string& Name) const {
    for (size_t i = 0; i < FNames.size(); ++i)
      if (FNames[i] == Name) return static_cast<int>(i) + 1;
    return 0;
  }

private:
  static FileFaults*& Active() {
    static FileFaults* active = nullptr;
    return active;
  }
  static FileCall Call(const char* Name, const char* Path = "", const char* To = "", int Fd = -1, int Flags = 0) {
    FileCall c;
    c.Name = Name;
    c.Path = Path ? Path : "";
    c.To = To ? To : "";
    c.Fd = Fd;
    c.Flags = Flags;
    return c;
  }
  // The error number the call fails with, or 0.
  int Count(FileCall& Call) {
    Call.Step = ++FCount;
    FNames.push_back(Call.Name);
    if (FCount == FStopAt) _exit(0);
    if (FCount == FFailAt) return FError;
    return FFault ? FFault(Call) : 0;
  }
  template <typename R>
  R Done(const FileCall& Call, R Result) {
    if (FWatch) {
      const int saved = errno;
      FWatch(Call, static_cast<long>(Result));
      errno = saved;
    }
    return Result;
  }
  template <typename R, typename F>
  static R Run(FileCall Call, F RealCall) {
    if (int error = Active()->Count(Call)) return errno = error, static_cast<R>(-1);
    return Active()->Done(Call, static_cast<R>(RealCall()));
  }

  int FCount = 0, FFailAt = 0, FStopAt = 0, FError = EIO;
  std::vector<std::string> FNames;
  TFault FFault;
  TWatch FWatch;
};
