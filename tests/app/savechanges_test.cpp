// A save changes only what the user changed: untouched lines come back byte for byte, and a
// device-tree parameter set on a panel reaches the base tree, not an overlay loaded before it.
#include <filesystem>
#include "TActionList.h"
#include "mainform_fixture.h"
#include "tempfolder.h"
#include "testfiles.h"

namespace fs = std::filesystem;

class SaveChangesTest : public MainFormTest {
protected:
  void Open(const std::string& Data) {
    WriteFile(Dir + "/config.txt", Data);
    F->OpenConfig(Dir + "/config.txt");
  }
  // Ctrl+S: the save action.
  std::string Saved() {
    EXPECT_TRUE(F->ActionSaveConfig->Execute());
    return ReadFile(Dir + "/config.txt");
  }
  // Opens Data, lets the user change panels on their pages, and saves.
  std::string SaveAfter(const std::string& Data, const std::vector<std::pair<std::string, std::string>>& Changes) {
    Open(Data);
    for (const auto& [prop, value] : Changes) {
      SelectPageOf(PanelOf(prop));
      UserSets(prop, value);
    }
    return Saved();
  }

  TempFolder FFolder{"vandrel-savechanges"};
  const std::string Dir = FFolder.Path();
};

TEST_F(SaveChangesTest, APlainSaveGivesBackEveryFileByteForByte) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& e : fs::directory_iterator(VANDREL_FIXTURES_DIR))
    if (e.path().extension() == ".txt") files.emplace_back(e.path().filename(), ReadFile(e.path()));
  ASSERT_GE(files.size(), 6u);
  files.emplace_back("values at the panels' defaults",
                     "arm_freq=700\nconfig_hdmi_boost=0\ngpu_mem=64\nhdmi_group=1 # CEA\n  disable_overscan=1\n");
  files.emplace_back("own forms", "GPU_MEM = 128   \n\tstart_x=1 # camera\r\nhdmi_safe=1\rsdtv_aspect=4\n"
                                  "dtparam=audio=ON\n#dtparam=spi=on\ndtoverlay=vc4-kms-v3d\n");
  files.emplace_back("duplicates and lists", "gpu_mem=128\ngpu_mem=160\ndtparam=spi=on,audio=on\n[pi4]\n"
                                             "arm_freq=1800\n[all]\nboot_delay=2\nbootcode_delay=0x100");
  files.emplace_back("empty", "");

  for (const auto& [name, data] : files) {
    Open(data);
    // A setting page and the text page shown in between change nothing either.
    SelectPage("Speicher");
    SelectPage("Editor");
    EXPECT_EQ(Saved(), WithLfLineEnds(data)) << name;
    EXPECT_EQ(ReadFile(Dir + "/config.bak"), data) << name;
    fs::remove(Dir + "/config.bak");
  }
}

TEST_F(SaveChangesTest, AChangedPanelWritesOnlyItsOwnLines) {
  const std::string text = "arm_freq=700\ngpu_mem=128 # more memory\n  start_x=1  \ndisable_splash=1\n";
  struct Case {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Changes;
    std::string After;
  };
  const Case cases[] = {
      {"another value", {{"gpu_mem", "96"}},
       "arm_freq=700\ngpu_mem=96\n  start_x=1  \ndisable_splash=1\n"},
      {"the same value again", {{"gpu_mem", "96"}, {"gpu_mem", "128"}}, text},
      {"unticked and ticked again", {{"start_x", "0"}, {"start_x", "1"}}, text},
      {"back to the default", {{"start_x", "0"}},
       "arm_freq=700\ngpu_mem=128 # more memory\n# start_x=1\ndisable_splash=1\n"},
      {"appended", {{"hdmi_safe", "1"}}, text + "hdmi_safe=1\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveAfter(text, c.Changes), c.After) << c.Name;
}

TEST_F(SaveChangesTest, ABaseParameterIsNotLeftToAnOverlayBeforeIt) {
  struct Case {
    const char* Name;
    std::string Before;
    std::vector<std::pair<std::string, std::string>> Changes;
    std::string After;
  };
  const Case cases[] = {
      {"overlay in [all]", "[all]\ndtoverlay=vc4-kms-v3d,cma-512\n", {{"dtparam=audio", "on"}},
       "[all]\ndtoverlay=vc4-kms-v3d,cma-512\ndtoverlay=\ndtparam=audio=on\n"},
      {"overlay only in a board section", "[pi4]\ndtoverlay=vc4-fkms-v3d\n", {{"dtparam=audio", "on"}},
       "[pi4]\ndtoverlay=vc4-fkms-v3d\n[all]\ndtoverlay=\ndtparam=audio=on\n"},
      {"commented-out line before the overlay", "#dtparam=spi=on\ndtoverlay=vc4-kms-v3d\n", {{"dtparam=spi", "on"}},
       "dtparam=spi=on\ndtoverlay=vc4-kms-v3d\n"},
      {"commented-out line after the overlay", "dtoverlay=vc4-kms-v3d\n#dtparam=spi=on\n", {{"dtparam=spi", "on"}},
       "dtoverlay=vc4-kms-v3d\n#dtparam=spi=on\ndtoverlay=\ndtparam=spi=on\n"},
      {"two panels in one save", "dtoverlay=vc4-kms-v3d\n", {{"dtparam=audio", "on"}, {"dtparam=spi", "on"}},
       "dtoverlay=vc4-kms-v3d\ndtoverlay=\ndtparam=spi=on\ndtparam=audio=on\n"},
      {"scope already ended", "dtoverlay=vc4-kms-v3d\ndtoverlay=\n#dtparam=spi=on\n", {{"dtparam=spi", "on"}},
       "dtoverlay=vc4-kms-v3d\ndtoverlay=\ndtparam=spi=on\n"},
      {"no overlay", "#dtparam=spi=on\ngpu_mem=128\n", {{"dtparam=spi", "on"}, {"dtparam=audio", "on"}},
       "dtparam=spi=on\ngpu_mem=128\ndtparam=audio=on\n"},
      {"a commented-out overlay is none", "#dtoverlay=vc4-kms-v3d\n", {{"dtparam=audio", "on"}},
       "#dtoverlay=vc4-kms-v3d\ndtparam=audio=on\n"},
      {"other settings are not base parameters", "dtoverlay=vc4-kms-v3d\n", {{"gpu_mem", "96"}},
       "dtoverlay=vc4-kms-v3d\ngpu_mem=96\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveAfter(c.Before, c.Changes), c.After) << c.Name;
}
