#pragma once
#include <sys/stat.h>
#include <sys/types.h>
#include <functional>
#include <string>

struct error_context;

// A file's content handed out in pieces: calls Put with each piece in order and stops, false,
// as soon as Put returns false.
using TFileContent = std::function<bool(const std::function<bool(const char* Data, size_t Size)>& Put)>;

// The system calls through which the program writes its files, in one place so that a test can make
// any one of them fail, or end the process at a chosen step, and check what is left on disk.
// The program itself never changes them.
struct TFileCalls {
  int (*MakeTemp)(char* Template);  // creates and opens a new file of a unique name (mkstemp)
  int (*Open)(const char* Path, int Flags);  // a file created (O_CREAT) gets 0600 less the mask
  ssize_t (*Read)(int Fd, void* Buffer, size_t Count);
  ssize_t (*Write)(int Fd, const void* Buffer, size_t Count);
  int (*Fsync)(int Fd);
  int (*Close)(int Fd);  // of a file written (a read-only one loses nothing when closing fails)
  int (*Rename)(const char* From, const char* To);
  int (*Link)(const char* From, const char* To);
  int (*Stat)(const char* Path, struct stat* Info);
  int (*Lstat)(const char* Path, struct stat* Info);  // of a link itself
  // The path with every link resolved, newly allocated (realpath), or null with errno.
  char* (*RealPath)(const char* Path);
  int (*Fchmod)(int Fd, mode_t Mode);
  int (*Fchown)(int Fd, uid_t Owner, gid_t Group);
  int (*Unlink)(const char* Path);
  // The access list of one open file given to another in one step (no change of the mode before
  // it); -1 with errno, ENOTSUP where either file system has none. The extended attributes (libattr's
  // attr_copy_fd); errors go to Context.
  int (*CopyPermissions)(const char* FromPath, int From, const char* ToPath, int To, error_context* Context);
  int (*CopyAttributes)(const char* FromPath, int From, const char* ToPath, int To,
                        int (*Check)(const char* Name, error_context* Context), error_context* Context);

  // Writes all of Data and flushes it to the disk; 0 or the error number.
  int WriteAll(int Fd, const std::string& Data) const;
  // The same for content made piece by piece, so that it never has to be whole in memory.
  int WriteAll(int Fd, const TFileContent& Content) const;
  // Reads the whole of a regular file; 0 or the error number: EISDIR for a folder, NotARegularFile
  // for a pipe, a device or the like, which is opened without waiting and never read.
  int ReadAll(const std::string& Path, std::string& Data) const;
  // Gives the new file To who may read and write the file From: its access list, then its mode, then
  // its extended attributes; until the list is set To grants no more than it did when made (0600).
  // 0, also where the file system has neither and From none either, or the error number: a list or
  // a user attribute that From has and To cannot take refuses, whatever the reason.
  int CopyAccess(const std::string& FromPath, int From, const std::string& ToPath, int To) const;
  static constexpr int NotARegularFile = -1;
  // An error number of these calls in the system's words.
  static std::string ErrorText(int Error);
  // Makes the entries of a directory (a rename, a new name) durable; 0 or the error number.
  int FlushDirectory(const std::string& Dir) const;
};

extern TFileCalls FileCalls;
// The same calls straight to the system, for reads that are no part of writing a file.
extern const TFileCalls SystemFileCalls;
