/*
 * Checks that TFileVersionInfo reads from the running test program the project version from the
 * build file with ".0" appended, and that objcopy finds the same "FileVersion=..." entry, ended by
 * a null byte, in the program's .vandrel_version section. A second test makes copies of the
 * program with objcopy, one with that section replaced and one with it removed, plus a truncated
 * copy, a text file, a missing path and a folder. It expects the replaced section's entries to be
 * listed, and each of the other five paths to make ReadFileInfo throw.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "TFileVersionInfo.h"
#include "tempfolder.h"
#include "testfiles.h"

namespace fs = std::filesystem;

namespace {
// Returns the command's exit status, or -1 when it did not exit normally, for example when a
// signal ended it.
int Shell(const std::string& Command) {
  int r = std::system(Command.c_str());
  return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

class VersionInfo : public testing::Test {
protected:
  void SetUp() override {
    Dir = Folder.Path();
    // /proc/self/exe links to this test binary, the program both tests read and copy.
    Self = fs::read_symlink("/proc/self/exe");
  }
  TempFolder Folder{"vandrel-version"};
  fs::path Dir, Self;
};
}  // namespace

TEST_F(VersionInfo, RunningProgramCarriesTheProjectsFileVersion) {
  TFileVersionInfo info(nullptr);
  info.ReadFileInfo();
  std::string version = info.VersionStrings().Values("FileVersion");
  // The project's version as the build file states it, with a fourth number.
  std::string cmake = ReadFile(fs::path(VANDREL_SOURCE_DIR) / "CMakeLists.txt");
  const std::string marker = "project(Vandrel VERSION ";
  size_t at = cmake.find(marker);
  ASSERT_NE(at, std::string::npos);
  at += marker.size();
  // Takes the run of digits and dots after the marker, stopping at the first other character, such
  // as a space or the closing parenthesis.
  std::string project = cmake.substr(at, cmake.find_first_not_of("0123456789.", at) - at);
  EXPECT_EQ(std::count(project.begin(), project.end(), '.'), 2) << project;
  EXPECT_EQ(version, project + ".0");
  // The same bytes as binutils find in the program's section.
  fs::path dump = Dir / "section.bin";
  ASSERT_EQ(Shell("objcopy -O binary --only-section=.vandrel_version " + Self.string() + " " + dump.string()), 0);
  std::string raw = ReadFile(dump);
  EXPECT_NE(raw.find("FileVersion=" + version + std::string(1, '\0')), std::string::npos);
}

TEST_F(VersionInfo, OtherResourcesAndFailures) {
  // A resource without FileVersion gives an empty value; a program without one, or no program, fails.
  fs::path resource = Dir / "other.txt";
  // The explicit length keeps the embedded null bytes that end each entry; "Comment=a=b" shows
  // that only the first "=" splits name from value.
  std::ofstream(resource, std::ios::binary) << std::string("ProductName=Probe\0Comment=a=b\0", 31);
  fs::path noFileVersion = Dir / "no-fileversion", noResource = Dir / "no-resource", truncated = Dir / "truncated",
           text = Dir / "text";
  ASSERT_EQ(Shell("objcopy --update-section .vandrel_version=" + resource.string() + " " + Self.string() + " " +
                noFileVersion.string()),
            0);
  ASSERT_EQ(Shell("objcopy --remove-section .vandrel_version " + Self.string() + " " + noResource.string()), 0);
  std::string head = ReadFile(Self);
  // Only the program's first 200 bytes, too few to hold its sections.
  std::ofstream(truncated, std::ios::binary) << head.substr(0, 200);
  std::ofstream(text, std::ios::binary) << "FileVersion=1.2.3.4\n";

  TFileVersionInfo info(nullptr);
  info.SetFileName(noFileVersion.string());
  info.ReadFileInfo();
  EXPECT_EQ(info.VersionStrings().ToVector(), (std::vector<std::string>{"ProductName=Probe", "Comment=a=b"}));
  EXPECT_EQ(info.VersionStrings().Values("FileVersion"), "");

  for (const fs::path& bad : {noResource, truncated, text, Dir / "missing", Dir}) {
    SCOPED_TRACE(bad.string());
    TFileVersionInfo reader(nullptr);
    reader.SetFileName(bad.string());
    EXPECT_THROW(reader.ReadFileInfo(), Exception);
  }
}
