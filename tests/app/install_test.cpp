// Installing into a prefix gives a desktop program: a command on the PATH, a valid desktop entry,
// the icon at the theme's sizes, and a program that finds its files.
#include <gtest/gtest.h>
#include <gtkmm.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include "programwindow.h"
#include "TApplicationIcon.h"
#include "tempfolder.h"
#include "testfiles.h"

namespace fs = std::filesystem;

namespace {
std::string Quoted(const std::string& S) { return "'" + S + "'"; }

// The entries of a desktop file's main group.
std::map<std::string, std::string> DesktopEntries(const std::string& Text) {
  std::map<std::string, std::string> entries;
  std::istringstream in(Text);
  std::string line, group;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '[') group = line;
    size_t eq = line.find('=');
    if (group == "[Desktop Entry]" && eq != std::string::npos) entries[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return entries;
}

// Installs the build into Prefix; what the install said goes to Prefix/install.log.
bool Install(const std::string& Prefix) {
  const std::string cmd = Quoted(VANDREL_CMAKE) + " --install " + Quoted(VANDREL_BUILD_DIR) + " --prefix " +
                          Quoted(Prefix) + " >" + Quoted(Prefix + "/install.log") + " 2>&1";
  return std::system(cmd.c_str()) == 0;
}

bool SamePixels(const Glib::RefPtr<Gdk::Pixbuf>& A, const Glib::RefPtr<Gdk::Pixbuf>& B) {
  if (A->get_width() != B->get_width() || A->get_height() != B->get_height() ||
      A->get_n_channels() != B->get_n_channels())
    return false;
  const int row = A->get_width() * A->get_n_channels();
  for (int y = 0; y < A->get_height(); ++y)
    if (std::memcmp(A->get_pixels() + y * A->get_rowstride(), B->get_pixels() + y * B->get_rowstride(), row) != 0)
      return false;
  return true;
}

// The share of pixels that are not fully transparent.
double Covered(const Glib::RefPtr<Gdk::Pixbuf>& P) {
  int n = 0;
  for (int y = 0; y < P->get_height(); ++y)
    for (int x = 0; x < P->get_width(); ++x) n += P->get_pixels()[y * P->get_rowstride() + x * 4 + 3] != 0;
  return double(n) / (P->get_width() * P->get_height());
}
}  // namespace

class InstallTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Folder = new TempFolder("vandrel-install");
    Prefix = Folder->Path();
    Installed = !Prefix.empty() && Install(Prefix);
  }
  static void TearDownTestSuite() {
    delete Folder;
    Folder = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(Installed) << ReadFile(Prefix + "/install.log"); }

  static TempFolder* Folder;
  static std::string Prefix;
  static bool Installed;
};
TempFolder* InstallTest::Folder = nullptr;
std::string InstallTest::Prefix;
bool InstallTest::Installed = false;

TEST_F(InstallTest, CommandOnThePathLinksToTheProgramBesideItsFiles) {
  const fs::path link = Prefix + "/bin/vandrel";
  ASSERT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "../lib/vandrel/vandrel");  // relative: the prefix may move
  const fs::path exe = fs::canonical(link);
  EXPECT_EQ(exe, fs::canonical(Prefix + "/lib/vandrel/vandrel"));
  EXPECT_EQ(access(exe.c_str(), X_OK), 0);
  for (const char* f : {"language.conf", "lclstrconsts.de.po"})
    EXPECT_TRUE(fs::is_regular_file(exe.parent_path() / f)) << f;
}

TEST_F(InstallTest, DesktopEntryIsValidAndStartsTheCommand) {
  const std::string file = Prefix + "/share/applications/vandrel.desktop";
  ASSERT_TRUE(fs::is_regular_file(file));
  const std::string validate = "desktop-file-validate " + Quoted(file) + " 2>&1";
  FILE* p = popen(validate.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string said;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) said += buf;
  int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 127) << "desktop-file-validate is missing";
  EXPECT_EQ(WEXITSTATUS(status), 0) << said;
  EXPECT_EQ(said, "");  // not even a hint

  auto e = DesktopEntries(ReadFile(file));
  EXPECT_EQ(e["Type"], "Application");
  EXPECT_EQ(e["Name"], "Vandrel");
  EXPECT_EQ(e["Exec"], "vandrel %f");
  EXPECT_EQ(e["Icon"], "vandrel");
  EXPECT_NE(e["Categories"].find("Settings;"), std::string::npos);
  EXPECT_FALSE(e["Comment"].empty());
  EXPECT_FALSE(e["Comment[de]"].empty());
  EXPECT_NE(e["Comment"], e["Comment[de]"]);
}

TEST_F(InstallTest, IconsAtTheThemeSizesShowTheProgramsPicture) {
  for (int n : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(n);
    const std::string file = Prefix + "/share/icons/hicolor/" + std::to_string(n) + "x" + std::to_string(n) +
                             "/apps/vandrel.png";
    ASSERT_TRUE(fs::is_regular_file(file));
    auto icon = Gdk::Pixbuf::create_from_file(file);
    EXPECT_EQ(icon->get_width(), n);
    EXPECT_EQ(icon->get_height(), n);
    ASSERT_TRUE(icon->get_has_alpha());
    EXPECT_GT(Covered(icon), 0.25);
    EXPECT_LT(Covered(icon), 0.9);  // a drawing on a clear ground, not a filled square
    if (n == TApplicationIcon::Size) {
      EXPECT_TRUE(SamePixels(icon, TApplicationIcon::Pixbuf()));
    }
  }
}

// Started by its name through the PATH, from elsewhere, it reads the language file beside the
// executable: the stored English gives the English name of a new text in the caption.
TEST_F(InstallTest, InstalledCommandStartsAndFindsItsLanguageFile) {
  const std::string conf = Prefix + "/lib/vandrel/language.conf";
  std::string text = ReadFile(conf);
  const size_t at = text.find("\nDefault=DE\n");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 12, "\nDefault=EN\n");
  WriteFile(conf, text);

  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (chdir("/") != 0) _exit(126);
    const std::string path = Prefix + "/bin:" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin");
    setenv("PATH", path.c_str(), 1);
    execlp("vandrel", "vandrel", static_cast<char*>(nullptr));
    _exit(127);
  }
  ExpectWindowThenStop(pid, "^Vandrel - new_config\\.txt$");
}

// The run command builds the program alone (the target "vandrel", as scripts/run.sh does); that
// build installs in full, without the targets that only a build of everything makes.
TEST(InstallAfterProgramBuild, InstallsWhatTheProgramBuildMade) {
  const std::string build = VANDREL_BUILD_DIR;
  fs::remove_all(build + "/icons");  // as in a tree that so far built the program alone
  TempFolder prefix("vandrel-install-run");
  ASSERT_FALSE(prefix.Path().empty());
  const std::string log = prefix.File("build.log");
  const std::string cmd = Quoted(VANDREL_CMAKE) + " --build " + Quoted(build) + " --target vandrel >" + Quoted(log) +
                          " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(log);
  ASSERT_TRUE(Install(prefix.Path())) << ReadFile(prefix.File("install.log"));
  EXPECT_TRUE(fs::is_regular_file(prefix.File("lib/vandrel/vandrel")));
  for (int n : {16, 32, 48, 64, 128, 256})
    EXPECT_TRUE(fs::is_regular_file(prefix.File("share/icons/hicolor/" + std::to_string(n) + "x" + std::to_string(n) +
                                                "/apps/vandrel.png")))
        << n;
}
