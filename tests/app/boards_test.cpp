// A plain open and save must leave every board booting with what it booted with before, and a
// change made on a setting page must reach the file.
#include <gtk/gtk.h>
#include <gtkmm.h>
#include <stdlib.h>
#include <filesystem>
#include <map>
#include "SysUtils.h"
#include "TCheckBox.h"
#include "TComboBox.h"
#include "TPageControl.h"
#include "TSpinEdit.h"
#include "TTreeView.h"
#include "mainform_fixture.h"
#include "testfiles.h"
#include "tempfolder.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using Settings = std::map<std::string, std::string>;

namespace {
// The boards and what their section filters select; other filters are taken all true or all false.
struct Board {
  // Name only labels failure messages. Filters holds every model filter name whose sections this
  // board reads, so pi400 is matched both by [pi4] and by [pi400].
  const char* Name;
  std::vector<std::string> Filters;
};
// Variants and compute modules also answer to their base board's filter, so cm4 reads [pi4]
// sections as well as [cm4].
const Board kBoards[] = {
    {"pi0", {"pi0"}},         {"pi0w", {"pi0", "pi0w"}},         {"pi02", {"pi0", "pi02"}},
    {"pi1", {"pi1"}},         {"pi2", {"pi2"}},                  {"pi3", {"pi3"}},
    {"pi3+", {"pi3", "pi3+"}}, {"pi4", {"pi4"}},                  {"pi400", {"pi4", "pi400"}},
    {"pi5", {"pi5"}},         {"pi500", {"pi5", "pi500"}},       {"cm3", {"cm3", "pi3"}},
    {"cm4", {"cm4", "pi4"}},  {"cm4s", {"cm4s", "pi4"}},         {"cm5", {"cm5", "pi5"}},
};
// A section named by one of these applies only to a board that lists the name. cm1, cm3+ and board
// are in no board's list, so such sections apply to none of kBoards.
const char* const kModelFilters[] = {"pi0", "pi0w", "pi02", "pi1", "pi2", "pi3", "pi3+", "pi4", "pi400",
                                     "pi5", "pi500", "cm1", "cm3", "cm3+", "cm4", "cm4s", "cm5", "board"};

bool Applies(const std::string& Header, const Board& B, bool OthersTrue) {
  // The name is the text between '[' and the first ']', lowercased: "[pi4] # the fast one" gives
  // "pi4" and "[ALL]" gives "all".
  std::string name = LowerCase(Header.substr(1, Header.find(']') - 1));
  if (name == "all") return true;
  if (name == "none") return false;
  for (const char* m : kModelFilters)
    if (name == m) {
      for (const std::string& f : B.Filters)
        if (f == name) return true;
      return false;
    }
  // Every other filter, such as [HDMI:1], [EDID=...], [gpio4=1], [0x9000c1] or [tryboot], takes
  // the caller's choice, which is why each board is checked with both values.
  return OthersTrue;
}

// What one board takes from the text: the last value of every setting, device-tree parameter
// lists split into their parameters, overlays in their order.
Settings Effective(const Lines& Text, const Board& B, bool OthersTrue) {
  // Later assignments overwrite earlier map entries, so s ends with the last value that applies.
  Settings s;
  // Lines before the first section header apply to every board.
  bool on = true;
  int overlays = 0;
  for (const std::string& raw : Text) {
    std::string t = Trim(raw);
    // A commented-out setting such as "#gpu_mem=128" is skipped here, so it never counts as set.
    if (t.empty() || t[0] == '#') continue;
    if (t[0] == '[') {
      // Each header replaces the previous state rather than narrowing it: [pi4] followed by [all]
      // turns every board back on.
      on = Applies(t, B, OthersTrue);
      continue;
    }
    if (!on) continue;
    size_t hash = t.find('#');
    // A trailing note after '#' is cut off before the key and value are split.
    if (hash != std::string::npos) t = Trim(t.substr(0, hash));
    size_t eq = t.find('=');
    if (eq == std::string::npos) continue;
    std::string key = LowerCase(Trim(t.substr(0, eq))), value = Trim(t.substr(eq + 1));
    // "dtparam=i2c_arm=on,spi=on" yields the keys "dtparam=i2c_arm" and "dtparam=spi", both "on",
    // and a bare parameter such as "audio" gets "on". A list and a single-parameter line that set
    // the same parameter therefore compare equal.
    if (key == "dtparam") {
      size_t start = 0;
      while (start <= value.size()) {
        size_t comma = value.find(',', start);
        std::string p = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t peq = p.find('=');
        s["dtparam=" + LowerCase(p.substr(0, peq))] = peq == std::string::npos ? "on" : LowerCase(p.substr(peq + 1));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    } else if (key == "dtoverlay") {
      // Overlays are keyed by their position, so dropping or reordering a dtoverlay line changes
      // the result. Their values are not lowercased.
      s["dtoverlay#" + std::to_string(overlays++)] = value;
    } else {
      // Only the key is lowercased. A change in a value's case counts as a difference.
      s[key] = value;
    }
  }
  return s;
}

}  // namespace

// Each test writes its config.txt into its own temporary folder, and Dir holds that folder's path.
class BoardsTest : public MainFormTest {
protected:
  void SetUp() override {
    MainFormTest::SetUp();
    Dir = FFolder.Path();
    // An empty path would make Open write "/config.txt" at the root, so the test stops here
    // instead.
    ASSERT_FALSE(Dir.empty());
  }

  // Overwrites the same config.txt on every call and opens it in the form. The path is returned so
  // a test can read the file directly later.
  std::string Open(const std::string& Data) {
    std::string file = Dir + "/config.txt";
    WriteFile(file, Data);
    F->OpenConfig(file);
    return file;
  }
  // Returns what the save put on disk, not the editor's text.
  std::string Saved() {
    F->ActionSaveConfigExecute(nullptr);
    return ReadFile(F->FileName());
  }
  // The user's own input, through the GTK widgets.
  void Click(TConfigPanel* Panel) { gtk_button_clicked(GTK_BUTTON(EditorOf<TCheckBox>(Panel)->EnsureWidget()->gobj())); }
  // Input goes through the GTK widgets so that the form's change handlers run as they do for the
  // user. Choose takes a 0-based item index.
  void Spin(TConfigPanel* Panel, int Value) {
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(EditorOf<TSpinEdit>(Panel)->EnsureWidget()->gobj()), Value);
  }
  void Choose(TConfigPanel* Panel, int Index) {
    gtk_combo_box_set_active(GTK_COMBO_BOX(EditorOf<TComboBox>(Panel)->EnsureWidget()->gobj()), Index);
  }

  TempFolder FFolder{"vandrel-boards"};
  std::string Dir;
};

// Each input is opened and saved unchanged. For every board, and with unknown filters taken both
// ways, the effective settings before and after must match.
TEST_F(BoardsTest, APlainSaveKeepsWhatEveryBoardBootsWith) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* name : {"02-pigen-buster-2019.txt", "09-dietpi-2026.txt", "20-retropie-overclock.txt",
                           "31-noobs-crlf.txt", "41-pistorm-atari-sections.txt"})
    files.emplace_back(name, ReadFile(std::string(VANDREL_FIXTURES_DIR) + "/" + name));
  // For pi4 and pi400 gpu_mem ends at 256, for pi3, pi3+ and cm3 at 64, and elsewhere at 128. The
  // [HDMI:1] lines count only when other filters are true.
  files.emplace_back("sections", "gpu_mem=128\n[pi4]\ngpu_mem=256\ndtparam=spi=on\n[pi3]\ngpu_mem=64\n"
                                 "dtparam=spi=on\n[HDMI:1]\nhdmi_group=2\nhdmi_mode=82\n[all]\narm_freq=900\n");
  // With other filters true every board gets hdmi_drive, start_x, disable_splash and boot_delay;
  // with them false it gets none. The [none] gpu_mem=16 never applies.
  files.emplace_back("filters", "[EDID=VSC-TD2220]\nhdmi_drive=2\n[gpio4=1]\nstart_x=1\n[0x9000c1]\n"
                                "disable_splash=1\n[none]\ngpu_mem=16\n[tryboot]\nboot_delay=1\n");
  files.emplace_back("boot delays", "boot_delay=3\nboot_delay_ms=250\n");
  files.emplace_back("lists", "dtparam=spi=on,audio=on\ndtparam=i2c_arm=on,spi=on\ndtparam=audio=on,i2s=on\n");
  // pi4, pi400, cm4 and cm4s end at arm_freq 2000, and every other board ends at 1000.
  files.emplace_back("duplicates", "[pi4]\narm_freq=1800\n[all]\narm_freq=1000\n[pi4]\narm_freq=2000\n");

  for (const auto& [name, data] : files) {
    Open(data);
    Lines before = SplitLines(data), after = SplitLines(Saved());
    for (const Board& b : kBoards)
      for (bool others : {true, false}) {
        Settings was = Effective(before, b, others), now = Effective(after, b, others);
        for (const auto& [key, value] : was) {
          auto kept = now.find(key);
          // A key that is still present must keep its value.
          if (kept != now.end()) {
            EXPECT_EQ(kept->second, value) << name << ", " << b.Name << ": " << key;
            continue;
          }
          // Only a setting at its panel's default may have been commented out.
          bool atDefault = false;
          for (TConfigPanel* p : F->ConfigPanels())
            atDefault = atDefault || (LowerCase(p->Prop()) == key && LowerCase(p->DefaultValue()) == LowerCase(value));
          EXPECT_TRUE(atDefault) << name << ", " << b.Name << ": " << key << "=" << value << " was lost";
        }
        // A save must not add any setting the board lacked before, even one at its default.
        for (const auto& [key, value] : now)
          EXPECT_TRUE(was.count(key)) << name << ", " << b.Name << ": " << key << "=" << value << " is new";
      }
  }
}

TEST_F(BoardsTest, LinesThatNoPanelMayTouchStayByteForByte) {
  struct Case { const char* Name; std::string Data; };
  const Case cases[] = {
      {"board sections", "[pi4]\ndtparam=spi=on\n[pi3]\ndtparam=spi=on\n[all]\n"},
      {"section with a trailing note", "[pi4] # the fast one\n#gpu_mem=128\narm_freq=1800\n[ALL]\n"},
      {"boot delay without bootcode_delay", "boot_delay=3\n"},
      {"parameter list", "dtparam=spi=on,audio=on\n"},
      {"list after its panel's own line", "dtparam=spi=on\ndtparam=i2c_arm=on,spi=on\n"},
  };
  for (const Case& c : cases) {
    Open(c.Data);
    // Checked once right after opening, and again after every page has been shown.
    EXPECT_EQ(Saved(), c.Data) << c.Name;
    // The same through the text page and back, walking every page of the tree.
    for (int i = 0; i < F->TreeView1->Items().Count(); ++i) {
      SelectNode(F->TreeView1->Items()[i]);
    }
    EXPECT_EQ(Saved(), c.Data) << c.Name << " after walking the tree";
  }
}

// The gpu_mem panel reads only lines outside board sections. Its [pi4] line is ignored and the
// [all] line is commented out, so the panel shows the default.
TEST_F(BoardsTest, APanelWritesOutsideTheBoardSectionsOnly) {
  Open("[pi4]\ngpu_mem=256\n#start_x=1\n[all]\n#gpu_mem=32\n[pi3]\narm_freq=1200\n");
  SelectPageOf(PanelOf("gpu_mem"));
  EXPECT_EQ(PanelOf("gpu_mem")->Value(), "64");  // the [pi4] line is not the panel's
  Spin(PanelOf("gpu_mem"), 96);
  // The commented line under [all] is the one the spin uncomments.
  EXPECT_EQ(Saved(), "[pi4]\ngpu_mem=256\n#start_x=1\n[all]\ngpu_mem=96\n[pi3]\narm_freq=1200\n");
  SelectPageOf(PanelOf("start_x"));
  Click(PanelOf("start_x"));
  // start_x was commented only inside [pi4]. Because the file ends inside [pi3], a new [all]
  // section is appended to carry the line.
  EXPECT_EQ(Saved(), "[pi4]\ngpu_mem=256\n#start_x=1\n[all]\ngpu_mem=96\n[pi3]\narm_freq=1200\n"
                     "[all]\nstart_x=1\n");
}

TEST_F(BoardsTest, TickingAParameterOfAListAddsItsOwnLine) {
  Open("dtparam=spi=on,audio=on\n");
  SelectPageOf(F->cpDtparamSPI);
  Click(F->cpDtparamSPI);
  EXPECT_EQ(F->cpDtparamSPI->Value(), "on");
  // The list line is left as it is, and the ticked parameter gets a line of its own after it.
  EXPECT_EQ(Saved(), "dtparam=spi=on,audio=on\ndtparam=spi=on\n");
  Click(F->cpDtparamSPI);  // and off again: the own line goes, the list stays
  EXPECT_EQ(Saved(), "dtparam=spi=on,audio=on\n# dtparam=spi=on\n");
}

TEST_F(BoardsTest, TheHoldOnAPanelEndsWithTheUsersFirstChange) {
  Open("gpu_mem=256\n");
  SelectPageOf(PanelOf("gpu_mem"));
  Spin(PanelOf("gpu_mem"), 191);
  Spin(PanelOf("gpu_mem"), 192);
  // The panel keeps the user's last value, not the file's.
  EXPECT_EQ(PanelOf("gpu_mem")->Value(), "192");
  EXPECT_EQ(Saved(), "gpu_mem=192\n");

  Open("sdtv_aspect=4\n");
  SelectPageOf(PanelOf("sdtv_aspect"));
  Choose(PanelOf("sdtv_aspect"), 1);  // 14:9
  Choose(PanelOf("sdtv_aspect"), 0);  // back to 4:3, the default
  // Index 0 holds the value "1", the default. A value at its default is written by commenting out
  // the old line, which keeps the file's 4.
  EXPECT_EQ(PanelOf("sdtv_aspect")->Value(), "1");
  EXPECT_EQ(Saved(), "# sdtv_aspect=4\n");

  Open("gpu_mem=256\n");  // untouched, the hold keeps the line
  EXPECT_EQ(Saved(), "gpu_mem=256\n");
}

// Changes stay in the panels until a save: the text page and the file keep the old line through
// page changes and two language switches.
TEST_F(BoardsTest, AChangeSurvivesOtherPagesAndTheLanguageSwitch) {
  std::string file = Open("gpu_mem=96\n");
  SelectPageOf(PanelOf("start_x"));
  Click(PanelOf("start_x"));
  SelectPageOf(PanelOf("gpu_mem"));
  Spin(PanelOf("gpu_mem"), 128);
  SelectPageOf(PanelOf("sdtv_aspect"));
  EXPECT_EQ(Text(), (Lines{"gpu_mem=96"}));  // browsing writes nothing
  F->ActionLanguageENExecute(nullptr);
  WaitHandled("the window to handle the switch");
  EXPECT_EQ(PanelOf("start_x")->Value(), "1");
  EXPECT_EQ(PanelOf("gpu_mem")->Value(), "128");
  EXPECT_EQ(Text(), (Lines{"gpu_mem=96"}));
  {
    // The answerer only lives inside this block. Exactly one dialog must appear, and cancelling it
    // makes ConfirmDiscard return false.
    DialogAnswerer cancel({GTK_RESPONSE_CANCEL});  // the changes are not in the file yet
    EXPECT_FALSE(F->ConfirmDiscard());
    EXPECT_EQ(cancel.Seen().size(), 1u);
  }
  F->ActionLanguageDEExecute(nullptr);
  WaitHandled("the window to handle the switch");
  EXPECT_EQ(ReadFile(file), "gpu_mem=96\n");
  // Both changes reach the file at the save, with start_x appended after the existing line.
  EXPECT_EQ(Saved(), "gpu_mem=128\nstart_x=1\n");
}
