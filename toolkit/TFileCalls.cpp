#include "TFileCalls.h"
#include <acl/libacl.h>
#include <attr/error_context.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
int OpenFile(const char* Path, int Flags) { return open(Path, Flags); }
int MakeTempFile(char* Template) { return mkostemp(Template, O_CLOEXEC); }
int StatFile(const char* Path, struct stat* Info) { return stat(Path, Info); }

// A file system without access lists or extended attributes (FAT) has nothing to carry over.
bool Unsupported(int Error) { return Error == ENOTSUP || Error == EOPNOTSUPP || Error == ENOSYS; }

// Notes the error number of the first failure a copy reports (one the file system cannot help comes
// last), and prints nothing.
struct TCopyErrors {
  error_context Context{Note, nullptr, nullptr};
  int Error = 0;
  static void Note(error_context* C, const char*, ...) {
    auto* self = reinterpret_cast<TCopyErrors*>(C);  // Context is the first member
    if (self->Error == 0 || Unsupported(self->Error)) self->Error = errno;
  }
};
}  // namespace

const TFileCalls SystemFileCalls = {MakeTempFile, OpenFile, read,   write,  fsync,        close,       std::rename, link,
                                    StatFile,     fchmod,   fchown, unlink, perm_copy_fd, attr_copy_fd};
TFileCalls FileCalls = SystemFileCalls;

int TFileCalls::CopyAccess(const std::string& FromPath, int From, const std::string& ToPath, int To) const {
  for (bool list : {true, false}) {
    TCopyErrors notes;
    errno = 0;
    // No check of our own: libattr's leaves the access list to the permission copy, as in xattr.conf.
    const int done = list ? CopyPermissions(FromPath.c_str(), From, ToPath.c_str(), To, &notes.Context)
                          : CopyAttributes(FromPath.c_str(), From, ToPath.c_str(), To, nullptr, &notes.Context);
    const int error = done == 0 ? 0 : notes.Error != 0 ? notes.Error : errno != 0 ? errno : EIO;
    if (error != 0 && !Unsupported(error)) return error;
  }
  return 0;
}

int TFileCalls::WriteAll(int Fd, const std::string& Data) const {
  return WriteAll(Fd, [&Data](const std::function<bool(const char*, size_t)>& Put) { return Put(Data.data(), Data.size()); });
}

int TFileCalls::WriteAll(int Fd, const TFileContent& Content) const {
  int error = 0;
  Content([&](const char* Data, size_t Size) {
    for (size_t done = 0; done < Size;) {
      ssize_t n = Write(Fd, Data + done, Size - done);
      if (n > 0) done += static_cast<size_t>(n);
      else if (n == 0) error = EIO;
      else if (errno != EINTR) error = errno;
      if (error != 0) return false;
    }
    return true;
  });
  if (error != 0) return error;
  return Fsync(Fd) == 0 ? 0 : errno;
}

int TFileCalls::ReadAll(const std::string& Path, std::string& Data) const {
  // Without waiting: opening a pipe would block until someone writes to it.
  int fd = Open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  Data.clear();
  int error = 0;
  // Judged by what was opened, so that nothing can be put in its place between a look and the open.
  struct stat info {};
  if (fstat(fd, &info) != 0) error = errno;
  else if (S_ISDIR(info.st_mode)) error = EISDIR;
  else if (!S_ISREG(info.st_mode)) error = NotARegularFile;
  else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) error = errno;
  else if (info.st_size > 0) Data.reserve(static_cast<size_t>(info.st_size));  // held once
  char buf[65536];
  while (error == 0) {
    ssize_t n = Read(fd, buf, sizeof buf);
    if (n > 0) Data.append(buf, static_cast<size_t>(n));
    else if (n == 0) break;
    else if (errno != EINTR) error = errno;
  }
  close(fd);  // read-only: nothing is lost if closing fails
  return error;
}

std::string TFileCalls::ErrorText(int Error) {
  return Error == NotARegularFile ? "Not a regular file" : std::strerror(Error);
}

int TFileCalls::FlushDirectory(const std::string& Dir) const {
  int fd = Open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = Fsync(fd) == 0 ? 0 : errno;
  close(fd);  // read-only, as above
  // Some file systems cannot flush a directory; their renames are as durable as they get.
  return error == EINVAL || error == ENOTSUP ? 0 : error;
}
