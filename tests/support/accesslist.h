#pragma once
#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/xattr.h>
#include <cerrno>
#include <string>

// Access lists and extended attributes of a file, read and set through the libraries made for them.

// The access list in short text ("u::rw-,u:daemon:rw-,g::r--,m::r--,o::---"), or empty.
inline std::string AccessListOf(const std::string& Path) {
  acl_t acl = acl_get_file(Path.c_str(), ACL_TYPE_ACCESS);
  if (!acl) return "";
  char* text = acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE);
  std::string s = text ? text : "";
  acl_free(text);
  acl_free(acl);
  return s;
}

// Gives the file the access list Text; 0 or the error number (ENOTSUP where the file system has none).
inline int SetAccessList(const std::string& Path, const std::string& Text) {
  acl_t acl = acl_from_text(Text.c_str());
  if (!acl) return errno;
  int error = acl_set_file(Path.c_str(), ACL_TYPE_ACCESS, acl) == 0 ? 0 : errno;
  acl_free(acl);
  return error;
}

// The value of the attribute Name, or "(none)" where the file has none of that name.
inline std::string AttributeOf(const std::string& Path, const std::string& Name) {
  char value[256];
  ssize_t n = getxattr(Path.c_str(), Name.c_str(), value, sizeof value);
  return n < 0 ? "(none)" : std::string(value, static_cast<size_t>(n));
}
