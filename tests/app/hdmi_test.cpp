// The HDMI mode list follows the group, mode 87 opens the timings, and the boot delay is summed.
#include <cstdint>
#include "TComboBox.h"
#include "TCheckBox.h"
#include "TLabel.h"
#include "TMemo.h"
#include "mainform_fixture.h"
#include "testfiles.h"

namespace {
// Returns the first child control of the panel whose dynamic type is T, or nullptr when the panel
// holds none.
template <class T> T* EditorOf(TConfigPanel* Panel) {
  for (int i = 0; i < Panel->ControlCount(); ++i)
    if (auto* c = dynamic_cast<T*>(Panel->Controls(i))) return c;
  return nullptr;
}

// The label text for A seconds and B milliseconds, the sum taken modulo 2^32 as a signed number.
std::string WrappedDelay(std::int64_t A, std::int64_t B) {
  const std::int64_t span = std::int64_t{1} << 32;
  // The second modulo brings a negative remainder into [0, span). For -3 s and -5 ms the sum is
  // -3005, which becomes span - 3005 here.
  std::int64_t total = ((A * 1000 + B) % span + span) % span;
  // Values in the upper half stand for negatives, so span - 3005 turns back into -3005.
  if (total >= span / 2) total -= span;
  return std::to_string(total) + " ms";
}

}  // namespace

// Each list carries an empty entry at index 0, and entry i has the value string of i, so group 1
// yields 59 modes plus the blank.
TEST_F(MainFormTest, GroupFillsTheModeList) {
  TConfigPanel* mode = Panel("cpHdmiMode");
  TStrings& items = mode->GetItems();

  SetText({"hdmi_group=1"});
  F->ReadPanelsFromText();
  ASSERT_EQ(items.Count(), 60);
  ASSERT_EQ(mode->Values().Count(), 60);
  for (int i = 1; i < 60; ++i) EXPECT_EQ(mode->Values().Get(i), std::to_string(i));
  EXPECT_EQ(items.Get(0), "");
  EXPECT_EQ(mode->Values().Get(0), "");
  EXPECT_EQ(items.Get(1), "VGA (640x480)");
  EXPECT_EQ(items.Get(2), "480p - 60Hz ");
  EXPECT_EQ(items.Get(59), "480i - 240Hz 16:9 aspect ratio");
  EXPECT_TRUE(mode->Enabled());

  // The same group again: one list, not two.
  F->cpHdmiGroup->SetValue("1");
  // Setting the same group twice must replace the list, not append a second copy.
  F->cpHdmiGroup->SetValue("1");
  EXPECT_EQ(items.Count(), 60);

  SetText({"hdmi_group=2"});
  F->ReadPanelsFromText();
  ASSERT_EQ(items.Count(), 88);
  for (int i = 1; i < 88; ++i) EXPECT_EQ(mode->Values().Get(i), std::to_string(i));
  EXPECT_EQ(items.Get(0), "");
  EXPECT_EQ(items.Get(1), "640x350 - 85Hz ");
  EXPECT_EQ(items.Get(22), "1280x768 -  reduced blanking");
  EXPECT_EQ(items.Get(87), "hdmi_timings");
  EXPECT_EQ(mode->Values().Get(87), "87");

  // Group "0" and the empty group both clear the list and its values, yet the mode panel stays
  // enabled.
  for (const char* group : {"0", ""}) {
    F->cpHdmiGroup->SetValue("2");
    ASSERT_EQ(items.Count(), 88);
    F->cpHdmiGroup->SetValue(group);
    EXPECT_EQ(F->cpHdmiGroup->Value(), group);
    EXPECT_EQ(items.Count(), 0) << "group \"" << group << '"';
    EXPECT_EQ(mode->Values().Count(), 0);
    EXPECT_TRUE(mode->Enabled());
  }
}

// Mode 4 is kept as the value across the group switch even though the combo box then shows no
// selection (-1). The kept value is written back as hdmi_mode=4.
TEST_F(MainFormTest, ChangingTheGroupKeepsTheChosenMode) {
  SetText({"hdmi_group=1", "hdmi_mode=4"});
  F->ReadPanelsFromText();
  TConfigPanel* mode = Panel("cpHdmiMode");
  TComboBox* box = EditorOf<TComboBox>(mode);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(mode->Value(), "4");
  EXPECT_EQ(box->ItemIndex(), 4);

  UserSets(F->cpHdmiGroup, "2");
  EXPECT_EQ(box->ItemIndex(), -1);
  EXPECT_EQ(mode->Value(), "4");
  EXPECT_FALSE(F->MemoHdmiTimings->Enabled());
  F->WritePanelsToText();
  EXPECT_TRUE(HasLine(Text(), "hdmi_group=2"));
  EXPECT_TRUE(HasLine(Text(), "hdmi_mode=4"));
}

// Only group 2 lists entry 87 ("hdmi_timings"), and the timings memo is enabled just while that
// mode is chosen.
TEST_F(MainFormTest, ModeEightySevenEnablesTheTimings) {
  TConfigPanel* mode = Panel("cpHdmiMode");
  SetText({"hdmi_group=2", "hdmi_mode=87"});
  F->ReadPanelsFromText();
  EXPECT_EQ(mode->Value(), "87");
  EXPECT_EQ(mode->GetItems().Get(EditorOf<TComboBox>(mode)->ItemIndex()), "hdmi_timings");
  EXPECT_TRUE(F->MemoHdmiTimings->Enabled());

  mode->SetValue("82");
  EXPECT_FALSE(F->MemoHdmiTimings->Enabled());
  mode->SetValue("87");
  EXPECT_TRUE(F->MemoHdmiTimings->Enabled());
  UserSets(mode, "");  // the empty entry: the default, which writes no line
  EXPECT_FALSE(F->MemoHdmiTimings->Enabled());
  F->WritePanelsToText();
  // Choosing the default keeps the old line but comments it out.
  EXPECT_TRUE(HasLine(Text(), "# hdmi_mode=87"));

  // The CEA list has no mode 87: refused, and the timings stay closed.
  SetText({"hdmi_group=1", "hdmi_mode=87"});
  F->ReadPanelsFromText();
  // Under group 1 the value 87 is refused both when read from text and when set directly.
  EXPECT_NE(mode->Value(), "87");
  EXPECT_FALSE(F->MemoHdmiTimings->Enabled());
  mode->SetValue("87");
  EXPECT_NE(mode->Value(), "87");
  EXPECT_FALSE(F->MemoHdmiTimings->Enabled());
}

// The delay panels are enabled only for the exact text "0x200". Line order does not matter, and a
// non-numeric millisecond value counts as 0.
TEST_F(MainFormTest, BootDelayFollowsBootcodeDelayAndIsSummed) {
  struct Case {
    std::vector<std::string> Lines;
    bool Enabled;
    std::string Label;
  };
  const Case cases[] = {
      {{"bootcode_delay=0x200", "boot_delay=1", "boot_delay_ms=500"}, true, "1500 ms"},
      {{"boot_delay=2"}, false, "2000 ms"},
      {{"boot_delay=3", "bootcode_delay=0x200"}, true, "3000 ms"},
      {{"bootcode_delay=0X200", "boot_delay=1"}, false, "1000 ms"},
      {{"bootcode_delay=0x200", "boot_delay_ms=abc"}, true, "0 ms"},
      {{}, false, "0 ms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Lines.empty() ? "(empty text)" : c.Lines.front());
    SetText(c.Lines);
    F->ReadPanelsFromText();
    EXPECT_EQ(Panel("cpBootDelay")->Enabled(), c.Enabled);
    EXPECT_EQ(Panel("cpBootDelayMs")->Enabled(), c.Enabled);
    EXPECT_EQ(F->LabelBootDelay->Caption(), c.Label);
  }

  // "0X200" ticks the box all the same.
  SetText({"bootcode_delay=0X200"});
  F->ReadPanelsFromText();
  ASSERT_NE(EditorOf<TCheckBox>(F->cpBootcodeDelay), nullptr);
  // The uppercase form ticks the checkbox but still leaves the delay panels disabled.
  EXPECT_TRUE(EditorOf<TCheckBox>(F->cpBootcodeDelay)->Checked());
  EXPECT_FALSE(F->cpBootDelay->Enabled());

  // A disabled delay panel leaves its lines as they are: the firmware still honours them.
  EXPECT_EQ(ReadThenWrite({"boot_delay=2", "boot_delay_ms=500"}),
            (std::vector<std::string>{"boot_delay=2", "boot_delay_ms=500"}));
  // ReadThenWrite must return the lines unchanged whether or not the panels are enabled.
  EXPECT_EQ(ReadThenWrite({"bootcode_delay=0x200", "boot_delay=2"}),
            (std::vector<std::string>{"bootcode_delay=0x200", "boot_delay=2"}));

  // A value the user changes is summed at once.
  SetText({"bootcode_delay=0x200"});
  F->ReadPanelsFromText();
  F->cpBootDelay->SetValue("4");
  EXPECT_EQ(F->LabelBootDelay->Caption(), "4000 ms");
  F->cpBootDelayMs->SetValue("250");
  EXPECT_EQ(F->LabelBootDelay->Caption(), "4250 ms");
}

TEST_F(MainFormTest, BootDelaySumWrapsAroundInThirtyTwoBits) {
  // Before the window is first shown the spin fields keep values beyond their bounds as text.
  struct Case { std::string Seconds, Millis; std::int64_t A, B; };
  // "0xFFFFFFFF" is read as -1 seconds. The last case, 2147483647 s plus 2147483647 ms, overflows
  // 32 bits many times over.
  const Case cases[] = {
      {"4294968", "0", 4294968, 0},
      {"2147484", "0", 2147484, 0},
      {"2147483", "2147483647", 2147483, 2147483647},
      {"-3", "-5", -3, -5},
      {"0xFFFFFFFF", "0", -1, 0},
      {"2147483647", "2147483647", 2147483647, 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Seconds + " s, " + c.Millis + " ms");
    SetText({"bootcode_delay=0x200", "boot_delay=" + c.Seconds, "boot_delay_ms=" + c.Millis});
    F->ReadPanelsFromText();
    ASSERT_EQ(F->cpBootDelay->Value(), c.Seconds);
    ASSERT_EQ(F->cpBootDelayMs->Value(), c.Millis);
    EXPECT_EQ(F->LabelBootDelay->Caption(), WrappedDelay(c.A, c.B));
  }
  // 4294968 s is 4294968000 ms, which is 704 above 2^32, so the sum wraps to 704.
  EXPECT_EQ(WrappedDelay(4294968, 0), "704 ms");  // the helper itself wraps
}
