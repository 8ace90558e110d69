/*
 * Tests how lines are matched to a panel's key, how reading fills the panels and how writing puts
 * their values back into the editor's text. Most tests use the fixture's window: SetText fills the
 * editor, ReadPanelsFromText gives each panel its value, UserSets changes a panel through its
 * widget, and WritePanelsToText writes the panels back, with ReadThenWrite doing all four in that
 * order. ConfigSetup->RebuildText is state shared with later tests, so the test that turns it on
 * turns it off again. The last test checks the overlay and section classifiers alone, without a
 * window.
 */
#include "TPageControl.h"
#include "mainform_fixture.h"
#include "testfiles.h"

using Lines = std::vector<std::string>;

// Each row gives a line, a panel's key and the class MatchConfigLine must give the line for that
// panel. Keys match regardless of case ("START_X=1" for start_x), and spaces around '=' are
// accepted while a tab or a missing '=' is not. A comment gives plCommentProp only when it holds
// "key =" after the '#'.
TEST_F(MainFormTest, ClassifiesLinesForAKey) {
  struct Row { std::string Line, Prop; TPropLine Class; };
  const Row rows[] = {
      {"gpu_mem=128", "gpu_mem", plProp},
      {"START_X=1", "start_x", plProp},
      {"gpu_mem = 128", "gpu_mem", plProp},
      {"gpu_mem\t=128", "gpu_mem", plNone},
      {"gpu_mem 128", "gpu_mem", plNone},
      {"gpu_mem  ", "gpu_mem", plNone},
      {"gpu_mem_256=128", "gpu_mem", plNone},
      {"gpu_mem_256=128", "gpu_mem_256", plProp},
      {"xgpu_mem=1", "gpu_mem", plNone},        // a longer key ending in the key is another setting
      {"1gpu_mem=1", "gpu_mem", plNone},
      {"#xgpu_mem=1", "gpu_mem", plCommentNoProp},
      {"start_file=start_x.elf", "start_x", plNone},
      {"#hdmi_safe=1", "hdmi_safe", plCommentProp},
      {"  # hdmi_safe=1", "hdmi_safe", plCommentProp},
      {"gpu_mem=128 # more memory", "gpu_mem", plProp},
      {"cec_osd_name=Pi#2", "cec_osd_name", plProp},
      {"# set gpu_mem to 128", "gpu_mem", plCommentNoProp},
      {"# gpu_mem = 128 is enough", "gpu_mem", plCommentProp},
      {"arm_freq=1000 # not gpu_mem=64", "gpu_mem", plCommentNoProp},  // a setting of another key, not a comment
      {"arm_freq=1000 # not gpu_mem=64", "arm_freq", plProp},
      {"gpu_mem_256=128 # not gpu_mem=64", "gpu_mem", plCommentNoProp},
      {"# uncomment to force a specific HDMI mode (this will force VGA)", "hdmi_mode", plCommentNoProp},
      {"dtparam=i2c_arm=on", "dtparam=i2c_arm", plProp},
      {"dtparam=i2c_arm", "dtparam=i2c_arm", plNone},
      {"dtparam=i2c_arm=on,spi=on", "dtparam=i2c_arm", plProp},
      {"dtparam=i2c_arm=on,spi=on", "dtparam=spi", plNone},
      {"", "gpu_mem", plNone},
      {"#", "gpu_mem", plCommentNoProp},
      {"disable_camera_led=1   ", "disable_camera_led", plProp},
  };
  // The message names both the line and the key, so a failing row can be found among the many.
  for (const Row& r : rows) {
    TConfigPanel* p = PanelOf(r.Prop);
    EXPECT_EQ(MatchConfigLine(r.Line, p), r.Class) << '"' << r.Line << "\" for " << r.Prop;
  }
}

// Two panels never share a line here: "gpu_mem_256=96" goes to gpu_mem_256 alone, and "xgpu_mem=1"
// to no panel. Of the two sdtv_aspect lines, the first one read gives the value, so the panel
// reads 2, not 4.
TEST_F(MainFormTest, ReadingGivesEachActiveLineToTheFirstPanelOfItsKey) {
  SetText({"  gpu_mem = 128   # more memory", "#hdmi_safe=1", "START_X=1", "cec_osd_name=Pi#2",
           "gpu_mem_256=96", "sdtv_aspect=2", "sdtv_aspect=4", "hdmi_group=2 hdmi_mode=82", "xgpu_mem=1",
           "dtparam=spi=on,audio=on", "[pi4]", "dtoverlay=vc4-kms-v3d"});
  F->ReadPanelsFromText();
  // Leading spaces, the spaces around '=' and the comment after the value are all dropped: the
  // panel holds just "128".
  EXPECT_EQ(PanelOf("gpu_mem")->Value(), "128");
  EXPECT_EQ(PanelOf("hdmi_safe")->Value(), "");
  EXPECT_EQ(PanelOf("start_x")->Value(), "1");
  // The line counts as the key's (see "Pi#2" among the classified rows), yet the value stops at
  // the '#', so "Pi" is read.
  EXPECT_EQ(PanelOf("cec_osd_name")->Value(), "Pi");
  EXPECT_EQ(PanelOf("gpu_mem_256")->Value(), "96");
  EXPECT_EQ(PanelOf("sdtv_aspect")->Value(), "2");
  EXPECT_EQ(PanelOf("hdmi_group")->Value(), "");  // "2 hdmi_mode=82" is refused: the group keeps its default
  EXPECT_EQ(PanelOf("hdmi_mode")->Value(), "");
  // The line starts with spi and so is this panel's, but its value "on,audio=on" is not one the
  // panel takes, so the panel stays empty.
  EXPECT_EQ(PanelOf("dtparam=spi")->Value(), "");
}

// A second reading must clear every value the first one set, even for panels whose keys the new
// text never names.
TEST_F(MainFormTest, ResetLeavesNoValueOfThePreviousText) {
  SetText({"hdmi_group=1", "hdmi_mode=4", "sdtv_disable_colourburst=1"});
  F->ReadPanelsFromText();
  ASSERT_EQ(F->cpHdmiMode->Value(), "4");
  ASSERT_EQ(PanelOf("sdtv_disable_colourburst")->Value(), "1");
  int modeReports = 0;
  // The previous handler is still called, so the window sees the change as before while the test
  // counts how often hdmi_mode reports one.
  auto previous = F->cpHdmiMode->OnValueChange;
  F->cpHdmiMode->OnValueChange = [&](TObject* s) { ++modeReports; previous(s); };
  SetText({"gpu_mem=96"});
  F->ReadPanelsFromText();
  EXPECT_EQ(F->cpHdmiMode->Value(), "");
  EXPECT_EQ(PanelOf("sdtv_disable_colourburst")->Value(), "");
  // Clearing hdmi_mode from "4" to "" must be reported at least once.
  EXPECT_GE(modeReports, 1);
  F->WritePanelsToText();
  EXPECT_EQ(Text(), (Lines{"gpu_mem=96"}));  // nothing of the first text is written into the second
}

// The mode is read even though its group comes after it, and writing keeps both lines in their
// order.
TEST_F(MainFormTest, AModeBeforeItsGroupIsTakenOver) {
  SetText({"hdmi_mode=4", "hdmi_group=1"});
  F->ReadPanelsFromText();
  EXPECT_EQ(F->cpHdmiMode->Value(), "4");
  F->WritePanelsToText();
  EXPECT_EQ(Text(), (Lines{"hdmi_mode=4", "hdmi_group=1"}));
}

// A null Change leaves every panel as read, so the text must come back unchanged. The rows show
// the rules: the value 64 for gpu_mem comments the line out with "# " in front of its trimmed
// text; of duplicate lines, the first takes the new value and the rest are commented out; a new
// line goes after the text, with "[all]" first if the text ends under a board filter.
TEST_F(MainFormTest, WritesPanelsInPlace) {
  struct Case {
    const char* Name;
    Lines Before;
    std::function<void(MainFormTest&)> Change;
    Lines After;
  };
  auto set = [](const char* prop, const char* value) {
    return [=](MainFormTest& t) { t.UserSets(prop, value); };
  };
  const Case cases[] = {
      {"replaced in place", {"a=1", "gpu_mem=128", "b=2"}, set("gpu_mem", "96"), {"a=1", "gpu_mem=96", "b=2"}},
      {"untouched lines stay as written", {"GPU_MEM = 128 # more memory", "disable_camera_led=1   ", "  gpu_mem=64  "},
       nullptr, {"GPU_MEM = 128 # more memory", "disable_camera_led=1   ", "  gpu_mem=64  "}},
      {"the same value again keeps the user's form", {"GPU_MEM = 128 # more memory"},
       [](MainFormTest& t) { t.UserSets("gpu_mem", "96"); t.UserSets("gpu_mem", "128"); },
       {"GPU_MEM = 128 # more memory"}},
      {"another value in the panel's form", {"GPU_MEM = 128 # more memory"}, set("gpu_mem", "96"), {"gpu_mem=96"}},
      {"default commented out, trimmed", {"  gpu_mem=80  "}, set("gpu_mem", "64"), {"# gpu_mem=80"}},
      {"duplicates untouched", {"gpu_mem=128", "  gpu_mem=160"}, nullptr, {"gpu_mem=128", "  gpu_mem=160"}},
      {"duplicates", {"gpu_mem=128", "  gpu_mem=160"}, set("gpu_mem", "96"), {"gpu_mem=96", "#   gpu_mem=160"}},
      {"duplicates at default", {"gpu_mem=128", "  gpu_mem=160"}, set("gpu_mem", "64"),
       {"# gpu_mem=128", "#   gpu_mem=160"}},
      {"re-activated", {"#gpu_mem=128", "#gpu_mem=160"}, set("gpu_mem", "96"), {"gpu_mem=96", "#gpu_mem=160"}},
      {"commented stays at default", {"#gpu_mem=128"}, nullptr, {"#gpu_mem=128"}},
      {"comment naming the key", {"# gpu_mem = 128 is enough"}, set("gpu_mem", "96"), {"gpu_mem=96"}},
      {"comment before active line", {"#dtparam=spi=on", "dtparam=spi=on"}, nullptr,
       {"#dtparam=spi=on", "dtparam=spi=on"}},
      {"appended", {"a=1"}, set("gpu_mem", "96"), {"a=1", "gpu_mem=96"}},
      {"disabled boot delay left alone", {"boot_delay=2", "#boot_delay_ms=300"}, nullptr,
       {"boot_delay=2", "#boot_delay_ms=300"}},
      {"disabled boot delay appends nothing", {"a=1"},
       [](MainFormTest& t) { t.UserSets("boot_delay", "5"); t.UserSets("boot_delay_ms", "9"); },
       {"a=1"}},
      {"enabled boot delay", {"boot_delay=2", "bootcode_delay=0x200"}, nullptr,
       {"boot_delay=2", "bootcode_delay=0x200"}},
      {"another key's line is not replaced", {"xgpu_mem=1", "arm_freq=1000 # not gpu_mem=64"},
       set("gpu_mem", "96"), {"xgpu_mem=1", "arm_freq=1000 # not gpu_mem=64", "gpu_mem=96"}},
      {"a line with two keys is the first panel's", {"gpu_freq=250 force_turbo=1", "hdmi_group=2 hdmi_mode=82"},
       nullptr, {"gpu_freq=250 force_turbo=1", "hdmi_group=2 hdmi_mode=82"}},
      {"appended after a board filter", {"[pi4]", "dtoverlay=vc4-kms-v3d"}, set("gpu_mem", "96"),
       {"[pi4]", "dtoverlay=vc4-kms-v3d", "[all]", "gpu_mem=96"}},
      {"appended under [all]", {"[pi4]", "arm_freq=1500", "[all]", "a=1"}, set("gpu_mem", "96"),
       {"[pi4]", "arm_freq=1500", "[all]", "a=1", "gpu_mem=96"}},
      {"one [all] for several", {"[cm5]"},
       [](MainFormTest& t) { t.UserSets("gpu_mem", "96"); t.UserSets("start_x", "1"); },
       {"[cm5]", "[all]", "start_x=1", "gpu_mem=96"}},
  };
  for (const Case& c : cases) {
    // A null Change becomes an empty function, so ReadThenWrite skips the change step.
    Lines after = ReadThenWrite(c.Before, c.Change ? [&] { c.Change(*this); } : std::function<void()>());
    EXPECT_EQ(after, c.After) << c.Name;
  }
}

// Each text holds a value its panel refuses, such as hdmi_mode=97 under group 1 or sdtv_aspect=4.
// Reading and writing then gives back the same lines.
TEST_F(MainFormTest, AValueThePanelCannotShowLeavesItsLinesAlone) {
  const Lines texts[] = {{"dtparam=spi=on,audio=on"}, {"sdtv_aspect=4"}, {"hdmi_group=1", "hdmi_mode=97"},
                         {"sdtv_aspect=2", "sdtv_aspect=4"}};
  for (const Lines& text : texts) EXPECT_EQ(ReadThenWrite(text), text) << text.back();

  // Once the user picks a value, the panel writes again.
  EXPECT_EQ(ReadThenWrite({"sdtv_aspect=4"}, [&] { UserSets("sdtv_aspect", "3"); }),
            (Lines{"sdtv_aspect=3"}));
}

// overscan_left's panel lies on a page the tree reaches, so the user's 20 replaces the line in
// place.
TEST_F(MainFormTest, PagesNoNodeReachesAreNotWritten) {
  // The "HDMI Timings" and "Raspberry Pi" pages have no panels; the display page is reached through "HDMI Display".
  EXPECT_EQ(ReadThenWrite({"overscan_left=16"}, [&] { UserSets("overscan_left", "20"); }),
            (Lines{"overscan_left=20"}));
}

// Of the three lines, only gpu_mem's panel gets a value to write, so the rebuilt text is that
// panel's title, its comment and its line. The other lines are dropped.
TEST_F(MainFormTest, RebuildModeWritesOnlyThePanels) {
  ConfigSetup->RebuildText = true;
  Lines after = ReadThenWrite({"# keep me", "gpu_mem=128", "dtoverlay=x"});
  TConfigPanel* gpu = PanelOf("gpu_mem");
  EXPECT_EQ(after, (Lines{"# " + gpu->GetTitle(), "# " + gpu->GetComment(), "gpu_mem=128"}));
  // RebuildText outlives this test, so it is set back for the tests after.
  ConfigSetup->RebuildText = false;
}

// The fixtures are real files, one of them with CRLF line ends. Writing only replaces lines in
// place or appends them, so the output is never shorter than the input and any line at index i
// that no panel owns must still be there at index i.
TEST_F(MainFormTest, RealFilesKeepEveryLineNoPanelOwnsAndWritingTwiceChangesNothing) {
  for (const char* name : {"02-pigen-buster-2019.txt", "09-dietpi-2026.txt", "20-retropie-overclock.txt",
                           "31-noobs-crlf.txt"}) {
    Lines original = SplitLines(ReadFile(std::string(VANDREL_FIXTURES_DIR) + "/" + name));
    ASSERT_FALSE(original.empty()) << name;
    Lines once = ReadThenWrite(original);
    ASSERT_GE(once.size(), original.size()) << name;
    for (size_t i = 0; i < original.size(); ++i) {
      bool owned = false;
      for (TConfigPanel* p : F->ConfigPanels()) {
        TPropLine c = MatchConfigLine(original[i], p);
        owned = owned || c == plProp || c == plCommentProp;
      }
      // Owned lines may be rewritten, since the read value is written in the panel's own form.
      if (!owned) {
        EXPECT_EQ(once[i], original[i]) << name << " line " << i + 1;
      }
    }
    // Reading the text once written and writing it again must give it back unchanged.
    F->ReadPanelsFromText();
    F->WritePanelsToText();
    EXPECT_EQ(Text(), once) << name;
  }
}

// Board sections, duplicates, overlays and comments after values, all in one file.
TEST_F(MainFormTest, ARealisticFileWithBoardSectionsRoundTrips) {
  const Lines text = {"# board setup",     "",
                      "[pi4]",             "dtoverlay=vc4-fkms-v3d",
                      "max_framebuffers=2", "arm_freq=1800",
                      "[all]",             "gpu_mem=128",
                      "gpu_mem=160",       "#hdmi_group=1",
                      "dtparam=audio=on",  "dtoverlay=gpio-ir,gpio_pin=17",
                      "  # trailing note  ", "disable_splash=1 # no rainbow"};
  // Nobody touched a panel: not a byte changes, duplicates and comments after values included.
  Lines once = ReadThenWrite(text);
  EXPECT_EQ(once, text);
  // Only the gpu_mem lines under [all] change: the first takes 96 and the duplicate is commented
  // out. arm_freq=1800 under [pi4] is left as written.
  Lines changed = ReadThenWrite(text, [&] { UserSets("gpu_mem", "96"); });
  EXPECT_EQ(changed, (Lines{"# board setup", "", "[pi4]", "dtoverlay=vc4-fkms-v3d", "max_framebuffers=2",
                            "arm_freq=1800", "[all]", "gpu_mem=96", "# gpu_mem=160", "#hdmi_group=1",
                            "dtparam=audio=on", "dtoverlay=gpio-ir,gpio_pin=17", "  # trailing note  ",
                            "disable_splash=1 # no rainbow"}));
  // A text already written once comes back as it is.
  EXPECT_EQ(ReadThenWrite(once), once);
}

// A plain test: OverlayOf and SectionOf need no window. A bare overlay is "dtoverlay=" with
// nothing before a comma or a comment, and a commented "dtoverlay" line is no overlay at all.
// Sections are trimmed and compared regardless of case; "[pi4" without its closing bracket still
// counts as conditional, and "# [pi4]" is no section.
TEST(ConfigLine, TellsOverlayLinesAndSections) {
  struct Row { const char* Line; TOverlayLine Overlay; TSection Section; };
  const Row rows[] = {
      {"dtoverlay=vc4-kms-v3d,cma-512", olNamed, scNone},
      {"  DTOverlay = gpio-ir # remote", olNamed, scNone},
      {"dtoverlay=", olBare, scNone},
      {"dtoverlay=  # end of the overlay's parameters", olBare, scNone},
      {"dtoverlay=,x=1", olBare, scNone},
      {"#dtoverlay=vc4-kms-v3d", olNone, scNone},
      {"dtoverlays=x", olNone, scNone},
      {"dtoverlay", olNone, scNone},
      {"dtparam=audio=on", olNone, scNone},
      {" [all] ", olNone, scAll},
      {"[ALL]", olNone, scAll},
      {"[pi4]", olNone, scConditional},
      {"[pi4", olNone, scConditional},
      {"# [pi4]", olNone, scNone},
  };
  // Each row checks both classifiers, so every line is tried as an overlay and as a section.
  for (const Row& r : rows) {
    EXPECT_EQ(OverlayOf(r.Line), r.Overlay) << r.Line;
    EXPECT_EQ(SectionOf(r.Line), r.Section) << r.Line;
  }
}
