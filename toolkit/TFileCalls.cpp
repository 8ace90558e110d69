#include "TFileCalls.h"
#include <acl/libacl.h>
#include <attr/error_context.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/acl.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
int OpenFile(const char* Path, int Flags) { return open(Path, Flags, 0600); }
int MakeTempFile(char* Template) { return mkostemp(Template, O_CLOEXEC); }
int StatFile(const char* Path, struct stat* Info) { return stat(Path, Info); }
int StatLink(const char* Path, struct stat* Info) { return lstat(Path, Info); }
char* ResolvePath(const char* Path) { return realpath(Path, nullptr); }

// acl_set_fd sets the owner, group, mask and other entries at once, so no one gains a right on the
// way; libacl's perm_copy_fd instead changes the mode first where setting the list fails.
int CopyAccessList(const char*, int From, const char*, int To, error_context*) {
  acl_t list = acl_get_fd(From);
  if (!list) return -1;
  const int done = acl_set_fd(To, list);
  const int error = errno;
  acl_free(list);
  errno = error;
  return done;
}

// A file system without access lists or extended attributes (FAT) has nothing to carry over.
bool Unsupported(int Error) { return Error == ENOTSUP || Error == EOPNOTSUPP || Error == ENOSYS; }

// Whether the file has an access list beyond its mode; where that cannot be told, true.
bool HasExtendedList(int Fd) {
  acl_t list = acl_get_fd(Fd);
  if (!list) return !Unsupported(errno);
  const bool extended = acl_equiv_mode(list, nullptr) != 0;
  acl_free(list);
  return extended;
}

// Whether the file has an attribute of the user namespace; where that cannot be told, true.
bool HasUserAttribute(int Fd) {
  std::string names;
  ssize_t got = -1;
  for (int tries = 0; got < 0 && tries < 3; ++tries) {
    const ssize_t size = flistxattr(Fd, nullptr, 0);
    if (size < 0) return !Unsupported(errno);
    names.assign(static_cast<size_t>(size), '\0');
    got = flistxattr(Fd, names.data(), names.size());
    if (got < 0 && errno != ERANGE) return true;  // ERANGE: one was added meanwhile
  }
  if (got < 0) return true;
  names.resize(static_cast<size_t>(got));
  for (size_t at = 0, end = 0; at < names.size(); at = end + 1) {
    end = std::min(names.find('\0', at), names.size());
    if (names.compare(at, 5, "user.") == 0) return true;
  }
  return false;
}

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

const TFileCalls SystemFileCalls = {.MakeTemp = MakeTempFile,
                                    .Open = OpenFile,
                                    .Read = read,
                                    .Write = write,
                                    .Fsync = fsync,
                                    .Close = close,
                                    .Rename = std::rename,
                                    .Link = link,
                                    .Stat = StatFile,
                                    .Lstat = StatLink,
                                    .RealPath = ResolvePath,
                                    .Fchmod = fchmod,
                                    .Fchown = fchown,
                                    .Unlink = unlink,
                                    .CopyPermissions = CopyAccessList,
                                    .CopyAttributes = attr_copy_fd};
TFileCalls FileCalls = SystemFileCalls;

int TFileCalls::CopyAccess(const std::string& FromPath, int From, const std::string& ToPath, int To) const {
  struct stat like {};
  if (fstat(From, &like) != 0) return errno;
  // "Not supported" means the file system has none only where the old file has none to lose.
  errno = 0;
  if (CopyPermissions(FromPath.c_str(), From, ToPath.c_str(), To, nullptr) != 0) {
    const int error = errno != 0 ? errno : EIO;
    if (!Unsupported(error) || HasExtendedList(From)) return error;
  }
  // After the list, whose mask it repeats: the special bits, or the whole mode where there is no list.
  if (Fchmod(To, like.st_mode & 07777) != 0) return errno;
  TCopyErrors notes;
  errno = 0;
  // No check of our own: libattr's leaves the access list to the permission copy, as in xattr.conf.
  if (CopyAttributes(FromPath.c_str(), From, ToPath.c_str(), To, nullptr, &notes.Context) != 0) {
    const int error = notes.Error != 0 ? notes.Error : errno != 0 ? errno : EIO;
    if (!Unsupported(error) || HasUserAttribute(From)) return error;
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
