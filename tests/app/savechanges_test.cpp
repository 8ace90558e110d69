// A save changes only what the user changed: untouched lines come back byte for byte, a device-tree
// parameter set on a panel reaches the base tree, not an overlay loaded before it, and neither a
// paste of two lines nor a wheel turned over the page sets anything the user did not choose.
#include <filesystem>
#include "TActionList.h"
#include "keys.h"
#include "mainform_fixture.h"
#include "tempfolder.h"
#include "testfiles.h"
#include "wheel.h"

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

  // The window on screen, small enough that the setting pages scroll, with no control in focus.
  void ShowSmall() {
    F->Show();
    ASSERT_TRUE(WaitUntil([this] { return F->GtkWindow()->get_mapped(); }, kPatience)) << "waited for the window";
    F->GtkWindow()->resize(800, 480);
    ASSERT_TRUE(WaitUntil([this] { return F->GtkWindow()->get_allocation().get_height() == 480; }, kPatience))
        << "waited for the window to take its new size";
    F->GtkWindow()->unset_focus();
  }
  Gtk::Adjustment* PageScroll() const {
    auto* scroll = dynamic_cast<Gtk::ScrolledWindow*>(F->PageControl1->ActivePage()->EnsureWidget());
    EXPECT_NE(scroll, nullptr);
    return scroll->get_vadjustment();
  }
  std::vector<std::string> Values() const {
    std::vector<std::string> v;
    for (TConfigPanel* p : F->ConfigPanels()) v.push_back(p->Prop() + "=" + p->Value());
    return v;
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

// Two lines cut from the text page and pasted into the CEC name with Ctrl+V: the field and the saved
// file hold the first line only, never a second setting.
TEST_F(SaveChangesTest, APasteOfTwoLinesSavesOnlyTheFirst) {
  ShowSmall();
  const std::string text = "gpu_mem=128\n";
  for (const char* two : {"tv\nhdmi_safe=1", "tv\r\nhdmi_safe=1\r\n", "tv\rhdmi_safe=1"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(two)));
    Open(text);
    TConfigPanel* name = PanelOf("cec_osd_name");
    SelectPageOf(name);
    EditorOf<TEdit>(name)->EnsureWidget()->grab_focus();
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), two, -1);
    SendKey(*F->GtkWindow(), GDK_v, GDK_CONTROL_MASK);
    ASSERT_TRUE(WaitUntil([&] { return !name->Value().empty(); }, kPatience)) << "waited for the paste";
    WaitHandled("the field to handle the paste");
    EXPECT_EQ(name->Value(), "tv");
    EXPECT_EQ(Saved(), text + "cec_osd_name=tv\n");
    fs::remove(Dir + "/config.bak");
  }
}

// Wheel turned over drop-down lists and spin fields the user has not clicked into: the page scrolls,
// and no value, nor the saved file, changes; also while other controls slide under the pointer.
TEST_F(SaveChangesTest, TheWheelOverControlsWithoutFocusScrollsThePage) {
  ShowSmall();
  const std::string text = "gpu_mem=128\nhdmi_group=1\n";
  Open(text);
  const std::vector<std::string> before = Values();
  struct Case { const char* Prop; int Notches; };
  const Case cases[] = {{"hdmi_pixel_encoding", 6}, {"hdmi_pixel_encoding", -6}, {"arm_freq", 10}, {"arm_freq", -10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Prop) + " " + std::to_string(c.Notches));
    TConfigPanel* p = PanelOf(c.Prop);
    SelectPageOf(p);
    Gtk::Adjustment* scroll = PageScroll();
    ASSERT_TRUE(WaitUntil([&] { return scroll->get_upper() - scroll->get_page_size() > 100; }, kPatience))
        << "waited for the page to be laid out taller than the window";
    // Down from the top, up from the bottom.
    scroll->set_value(c.Notches > 0 ? 0 : scroll->get_upper() - scroll->get_page_size());
    WaitHandled("the page to scroll");
    const double at = scroll->get_value();
    Gtk::Widget* control = p->Style() == cpsCombobox ? EditorOf<TComboBox>(p)->EnsureWidget()
                                                     : EditorOf<TSpinEdit>(p)->EnsureWidget();
    if (c.Notches > 0) {
      WheelOver(*control, c.Notches);
      EXPECT_GT(scroll->get_value(), at);
    } else {
      // From the bottom, with the pointer in the controls' column near the top of the page.
      Gtk::Widget& page = *F->PageControl1->ActivePage()->EnsureWidget();
      int x = 0, y = 0;
      control->translate_coordinates(page, 10, 0, x, y);
      WheelAt(page, x, 60, c.Notches);
      EXPECT_LT(scroll->get_value(), at);
    }
    EXPECT_EQ(Values(), before);
  }
  EXPECT_EQ(Saved(), text);
}

// A spin field the user has clicked into steps with the wheel, and the page stays where it is.
TEST_F(SaveChangesTest, TheWheelStepsASpinFieldWithFocus) {
  ShowSmall();
  const std::string text = "gpu_mem=128\n";
  Open(text);
  TConfigPanel* arm = PanelOf("arm_freq");
  SelectPageOf(arm);
  Gtk::Adjustment* scroll = PageScroll();
  scroll->set_value(0);
  WaitHandled("the page to scroll");
  Gtk::Widget* spin = EditorOf<TSpinEdit>(arm)->EnsureWidget();
  spin->grab_focus();
  WheelOver(*spin, -3);
  EXPECT_EQ(arm->Value(), "3");
  EXPECT_EQ(scroll->get_value(), 0);
  EXPECT_EQ(Saved(), text + "arm_freq=3\n");
}
