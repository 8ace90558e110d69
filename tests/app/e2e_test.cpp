// The whole program, started as its own process and used through the X server as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e_driver.h"
#include "owndisplay.h"
#include "tempfolder.h"
#include "testfiles.h"

namespace fs = std::filesystem;

namespace {

// Positions inside the main window: a spot of the navigation tree below its last node.
constexpr int TreeX = 100, TreeY = 700;

// The value of an entry of the language file, found the plain way (entry names are unique there).
std::string LanguageEntry(const std::string& Conf, const std::string& Name) {
  std::istringstream in(Conf);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(Name + "=", 0) == 0) return line.substr(Name.size() + 1);
  return {};
}

std::vector<std::string> Entries(const fs::path& Dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(Dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Closes the main window through "Datei" / "Beenden", the last entry of the first menu.
void QuitThroughMenu(E2eDriver& Program, const std::string& Window) {
  E2eDriver::Focus(Window);
  E2eDriver::Keys({"F10", "Up", "Return"});
  EXPECT_TRUE(Program.WaitExit()) << "the window did not close";
  EXPECT_TRUE(Program.ExitedNormally()) << Program.State();
}

const char* const SampleConfig =
    "# Vandrel end-to-end sample: a small Raspberry Pi configuration\n"
    "# See the board documentation for every option.\n"
    "\n"
    "# uncomment to force a console size\n"
    "#framebuffer_width=1280\n"
    "#framebuffer_height=720\n"
    "\n"
    "# Enable audio (loads snd_bcm2835)\n"
    "dtparam=audio=on\n"
    "dtparam=i2c_arm=on\n"
    "\n"
    "# GPU memory for the camera\n"
    "gpu_mem=128\n"
    "start_x=1\n"
    "\n"
    "disable_overscan=1\n"
    "some_unknown_option=42\n"
    "\n"
    "[pi4]\n"
    "dtoverlay=vc4-fkms-v3d\n"
    "max_framebuffers=2\n"
    "\n"
    "[all]\n"
    "#gpu_mem=256\n";

}  // namespace

// Open a file from the command line, pick the memory page in the tree, tick a box, type a number,
// save with Ctrl+S and quit: the file holds the two changes and nothing else, the backup the original.
TEST(EndToEnd, EditsTheMemoryPageSavesWithBackupAndQuits) {
  OwnDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  TempFolder temp{"vandrel-e2e"};
  const fs::path dir = temp.Path();
  ASSERT_FALSE(dir.empty());
  const fs::path config = dir / "config.txt";
  const fs::path backup = dir / "config.bak";
  WriteFile(config, SampleConfig);

  // The memory node's text in the language the shipped file starts with.
  const std::string shipped = ReadFile(fs::path(VANDREL_BINARY).parent_path() / "language.conf");
  const std::string memoryNode = LanguageEntry(shipped, "Speicher-" + LanguageEntry(shipped, "Default"));
  ASSERT_FALSE(memoryNode.empty()) << "no language.conf beside " << VANDREL_BINARY;

  E2eDriver::ParkPointer();
  E2eDriver program;
  ASSERT_TRUE(program.Start(VANDREL_BINARY, {config.string()}));
  const std::string caption = "Vandrel - " + config.string();
  const std::string window = program.WaitWindow([](const std::string& n) { return n.rfind("Vandrel - ", 0) == 0; });
  ASSERT_FALSE(window.empty()) << "no main window; program " << program.State();
  EXPECT_EQ(E2eDriver::WindowName(window), caption);

  E2eDriver::PointAt(window, TreeX, TreeY);
  E2eDriver::Click();
  E2eDriver::Focus(window);
  // The tree answers a tooltip query for its selected node: Ctrl+F1 asks at once, where a resting
  // pointer would ask after a delay; the second press leaves the keyboard's tooltip mode.
  E2eDriver::Keys({"ctrl+F1", "ctrl+F1"});
  // The tree's type-ahead search selects the node; Tab then walks the memory page: the L2-cache
  // box first, then the GPU memory spin field, whose text is selected on entry.
  E2eDriver::Type(memoryNode);
  E2eDriver::Keys({"Return", "Tab", "space", "Tab", "1", "6", "0", "Tab", "ctrl+s"});

  ASSERT_TRUE(program.WaitFor([&] { return fs::exists(backup); })) << "no backup after Ctrl+S; program "
                                                                    << program.State();
  std::string expected = SampleConfig;
  expected.replace(expected.find("gpu_mem=128\n"), 12, "gpu_mem=160\n");
  expected += "disable_l2cache=1\n";
  program.WaitFor([&] { return ReadFile(config) == expected; });
  EXPECT_EQ(ReadFile(config), expected);
  EXPECT_EQ(ReadFile(backup), SampleConfig);
  EXPECT_EQ(E2eDriver::WindowName(window), caption);

  QuitThroughMenu(program, window);
  EXPECT_EQ(ReadFile(config), expected);
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"config.bak", "config.txt"}));
}

// A stored default of "EN": the new text carries the English name, and Ctrl+S on it opens the
// save dialog under its English title; cancelling it writes nothing.
TEST(EndToEnd, StoredEnglishStartsInEnglish) {
  OwnDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  const fs::path built = fs::path(VANDREL_BINARY).parent_path();
  const std::string shipped = ReadFile(built / "language.conf");
  ASSERT_FALSE(shipped.empty()) << "no language.conf beside " << VANDREL_BINARY;
  const std::string newName = LanguageEntry(shipped, "neue_config.txt-EN");
  const std::string saveTitle = LanguageEntry(shipped, "DateiSpeichernUnter-EN");
  ASSERT_FALSE(newName.empty());
  ASSERT_FALSE(saveTitle.empty());
  ASSERT_NE(newName, LanguageEntry(shipped, "neue_config.txt-DE"));
  ASSERT_NE(saveTitle, LanguageEntry(shipped, "DateiSpeichernUnter-DE"));

  // The program looks for its language file beside its resolved executable, so it needs a copy.
  TempFolder temp{"vandrel-e2e"};
  const fs::path dir = temp.Path();
  ASSERT_FALSE(dir.empty());
  const fs::path binary = dir / "vandrel";
  fs::copy_file(VANDREL_BINARY, binary);
  fs::permissions(binary, fs::perms::owner_all);
  std::string conf = shipped;
  const size_t at = conf.find("\nDefault=DE\n");
  ASSERT_NE(at, std::string::npos);
  conf.replace(at, 12, "\nDefault=EN\n");
  WriteFile(dir / "language.conf", conf);

  E2eDriver::ParkPointer();
  E2eDriver program;
  ASSERT_TRUE(program.Start(binary.string(), {}));
  const std::string window = program.WaitWindow([](const std::string& n) { return n.rfind("Vandrel - ", 0) == 0; });
  ASSERT_FALSE(window.empty()) << "no main window; program " << program.State();
  EXPECT_EQ(E2eDriver::WindowName(window), "Vandrel - " + newName);

  E2eDriver::Focus(window);
  E2eDriver::Keys({"ctrl+s"});
  const std::string dialog = program.WaitWindow([&](const std::string& n) { return n == saveTitle; });
  ASSERT_FALSE(dialog.empty()) << "no save dialog titled \"" << saveTitle << "\"; program " << program.State();
  E2eDriver::Focus(dialog);
  E2eDriver::Keys({"Escape"});
  EXPECT_TRUE(program.WaitWindowGone(dialog)) << "the save dialog stayed open";

  QuitThroughMenu(program, window);
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"language.conf", "vandrel"}));
  EXPECT_EQ(ReadFile(dir / "language.conf"), conf);
}
