/*
 * Creates a folder with a unique name through mkdtemp and removes it, with all its contents, in
 * the destructor. Before removing, it gives the owner full rights on every folder.
 */
#include "tempfolder.h"
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include "SysUtils.h"
#include "testfiles.h"

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& Name) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  // Falls back to /tmp when no temporary directory can be found. mkdtemp fills in the trailing
  // XXXXXX in place.
  std::string tmpl = (ec ? fs::path("/tmp") : base).string() + "/" + Name + "-XXXXXX";
  // On failure FPath stays empty, and the destructor then does nothing.
  if (mkdtemp(tmpl.data())) FPath = tmpl;
}

TempFolder::~TempFolder() {
  if (FPath.empty()) return;
  std::error_code ec;
  fs::permissions(FPath, fs::perms::owner_all, fs::perm_options::add, ec);
  // A test may have taken the rights away to provoke a failure.
  for (const auto& e : fs::recursive_directory_iterator(FPath, fs::directory_options::skip_permission_denied, ec))
    if (e.is_directory(ec)) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(FPath, ec);
}

std::string TempFolder::CopyLanguageFiles() const {
  const std::string from = ExecutableDirectory();
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(from, ec)) {
    const std::string name = e.path().filename().string();
    if (name == "language.conf" || (name.size() > 3 && name.compare(name.size() - 3, 3, ".po") == 0))
      WriteFile(File(name), ReadFile(e.path().string()));
  }
  return File("language.conf");
}
