/*
 * Checks the fixed panel catalogue from PanelCatalogue() and the HDMI mode tables from CeaModes()
 * and DmtModes() against fixed expectations: counts, names, keys, parent panels, styles, values,
 * defaults, exact texts and layout geometry. Rows are addressed by their 1-based catalogue number,
 * the same numbering the page table uses, and found by name through a linear search. The tests
 * only read the tables, so they are independent of one another and of call order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue.h"
#include "hdmimodes.h"

namespace {

const std::vector<TPanelLayout>& Rows() { return PanelCatalogue(); }

// Row by its 1-based catalogue number, the numbering the page table uses.
const TPanelLayout& Row(int no) { return Rows().at(no - 1); }

// Returns 0 for an unknown name. Row(0) calls at(-1), which converts to a huge size_t and throws
// std::out_of_range, so an unknown name fails the test.
int NumberOf(const std::string& name) {
  for (size_t i = 0; i < Rows().size(); ++i)
    if (name == Rows()[i].Name) return static_cast<int>(i) + 1;
  return 0;
}

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// Turns a null field into "<null>" so that it can be compared with EXPECT_EQ and printed.
std::string Str(const char* s) { return s ? s : "<null>"; }

// Accepts only a complete base-10 number: "12x" and "0x200" fail because strtol stops at the x,
// and "" fails before parsing. out is written even when the check fails.
bool IsInteger(const std::string& s, long* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  *out = std::strtol(s.c_str(), &end, 10);
  return *end == '\0';
}

}  // namespace

TEST(PanelCatalogue, HoldsSixtySixPanelsWithDistinctNamesAndKeys) {
  ASSERT_EQ(Rows().size(), 66u);
  std::set<std::string> names, keys;
  for (const auto& r : Rows()) {
    // Building a std::string from a null pointer is undefined, so null fields are caught before
    // they are inserted into the sets.
    ASSERT_NE(r.Name, nullptr);
    ASSERT_NE(r.Prop, nullptr);
    EXPECT_TRUE(names.insert(r.Name).second) << "duplicate name " << r.Name;
    EXPECT_TRUE(keys.insert(r.Prop).second) << "duplicate key " << r.Prop;
    ASSERT_NE(r.Title, nullptr) << r.Name;
    EXPECT_STRNE(r.Title, "") << r.Name;
    ASSERT_NE(r.DefaultValue, nullptr) << r.Name;
  }
  // A line is matched by the key at its end, so no key may end with another key.
  for (const auto& a : keys)
    for (const auto& b : keys)
      if (a != b && a.size() > b.size()) {
        // A key such as "x_delay" would end with "delay", so a line ending in "x_delay" could be
        // taken for the shorter key.
        EXPECT_NE(a.compare(a.size() - b.size(), b.size(), b), 0) << a << " ends with " << b;
      }

  // Positions that reading and the handlers depend on.
  const std::vector<std::pair<int, std::string>> anchors = {
      {1, "cpDtparamI2CARM"}, {7, "cpGPUMem"},      {8, "cpGPUMem256"},   {23, "cpHdmiGroup"},
      {24, "cpHdmiMode"},     {29, "cpHdmiIgnoreCecInit"}, {30, "cpHdmiIgnoreCec"}, {44, "cpBootcodeDelay"},
      {45, "cpBootDelayMs"},  {46, "cpBootDelay"},  {47, "cpStartX"},     {56, "ConfigPanel9"},
      {61, "ConfigPanel14"},  {66, "cpDecodeWVC1"}};
  // These row numbers are used as fixed positions elsewhere, so inserting or moving a row must
  // keep them.
  for (const auto& [no, name] : anchors) EXPECT_EQ(Str(Row(no).Name), name) << "row " << no;
  EXPECT_STREQ(Row(65).Prop, "decode_MPG2");
  EXPECT_STREQ(Row(66).Prop, "decode_WVC1");
  EXPECT_STREQ(Row(47).Prop, "start_x");
}

TEST(PanelCatalogue, PanelsSitInThePlainPanelOfTheirPage) {
  struct Range { int first, last; const char* parent; };
  // The ranges are contiguous and ascending, so counting each covered row proves that all 66 rows
  // are checked once. Panel18 holds rows 41–44 and 47–48, with 45–46 in Panel20 between them.
  const Range ranges[] = {{1, 4, "Panel3"},    {5, 5, "Panel4"},    {6, 10, "Panel6"},   {11, 12, "Panel15"},
                          {13, 13, "Panel16"}, {14, 16, "Panel21"}, {17, 24, "Panel22"}, {25, 30, "Panel24"},
                          {31, 40, "Panel28"}, {41, 44, "Panel18"}, {45, 46, "Panel20"}, {47, 48, "Panel18"},
                          {49, 55, "Panel25"}, {56, 62, "Panel26"}, {63, 63, "Panel27"}, {64, 64, "Panel17"},
                          {65, 66, "Panel5"}};
  int covered = 0;
  for (const auto& g : ranges)
    for (int no = g.first; no <= g.last; ++no, ++covered) EXPECT_EQ(Str(Row(no).Parent), g.parent) << Row(no).Name;
  EXPECT_EQ(covered, 66);
}

TEST(PanelCatalogue, StyleValuesAndDefaultAgree) {
  // For these two rows the default must lie outside Values. For every other checkbox and combo box
  // it must lie inside, which the EXPECT_EQ on the negated count checks both ways.
  const std::set<std::string> defaultOutsideValues = {"cpSdtvDisableColourburst", "cpHdmiMode"};
  for (const auto& r : Rows()) {
    SCOPED_TRACE(r.Name);
    const std::string def = r.DefaultValue;
    std::set<std::string> distinct(r.Values.begin(), r.Values.end());
    EXPECT_EQ(distinct.size(), r.Values.size()) << "repeated value";
    switch (r.Style) {
      case cpsCheckbox:
        ASSERT_EQ(r.Values.size(), 2u);
        break;
      case cpsSpinEdit: {
        ASSERT_EQ(r.Values.size(), 2u);
        long lo = 0, hi = 0, d = 0;
        // Values[0] is the minimum and Values[1] the maximum. Both bounds and the default must be
        // whole integers, with the default inside the range.
        ASSERT_TRUE(IsInteger(r.Values[0], &lo) && IsInteger(r.Values[1], &hi) && IsInteger(def, &d));
        EXPECT_LT(lo, hi);
        EXPECT_TRUE(lo <= d && d <= hi) << "default " << def;
        EXPECT_TRUE(r.Items.empty());
        break;
      }
      case cpsEdit:
        EXPECT_TRUE(r.Values.empty());
        EXPECT_TRUE(r.Items.empty());
        EXPECT_EQ(def, "");
        break;
      case cpsCombobox:
        // cpHdmiMode is the one combo box that starts with no values or items.
        if (std::string(r.Name) == "cpHdmiMode") {
          EXPECT_TRUE(r.Values.empty());  // filled from the group at run time
          EXPECT_TRUE(r.Items.empty());
        } else {
          EXPECT_FALSE(r.Values.empty());
          EXPECT_EQ(r.Items.size(), r.Values.size());
        }
        break;
    }
    if (r.Style == cpsCheckbox || r.Style == cpsCombobox) {
      EXPECT_EQ(Contains(r.Values, def), !defaultOutsideValues.count(r.Name)) << "default \"" << def << "\"";
    }
  }
}

TEST(PanelCatalogue, CheckBoxListEntriesOnlyWhereTheLayoutGivesThem) {
  // Only these six checkboxes carry item texts: two have a single empty text and four have "0" and
  // "1". Every other checkbox must have none.
  const std::map<std::string, std::vector<std::string>> lists = {
      {"cpDtparamSPI", {""}},          {"cpDtparamAudio", {""}},      {"cpFramebufferIgnoreAlpha", {"0", "1"}},
      {"cpStartX", {"0", "1"}},        {"cpStartDebug", {"0", "1"}},  {"ConfigPanel14", {"0", "1"}}};
  for (const auto& r : Rows()) {
    if (r.Style != cpsCheckbox) continue;
    auto it = lists.find(r.Name);
    EXPECT_EQ(r.Items, it == lists.end() ? std::vector<std::string>{} : it->second) << r.Name;
  }
  // The reverse check: each listed name must exist and be a checkbox.
  for (const auto& [name, items] : lists) EXPECT_EQ(Row(NumberOf(name)).Style, cpsCheckbox) << name;
}

TEST(PanelCatalogue, ValuesCommentsAndHandlersOnTheListedPanelsOnly) {
  std::map<int, std::string> values;
  // Preset values appear only on rows 7–10 ("64"), 49–55 and 62 ("0"). Each must equal the row's
  // default and belong to a spin edit.
  for (int no = 7; no <= 10; ++no) values[no] = "64";
  for (int no = 49; no <= 55; ++no) values[no] = "0";
  values[62] = "0";

  const std::set<std::string> commented = {
      "cpDtparamI2CARM", "cpDtparamI2S",  "cpDtparamSPI",  "cpDtparamAudio", "cpDisableCameraLed",
      "cpDisableL2Cache", "cpMaxUsbCurrent", "cpUsbBootMode", "cpDisableAudioDither",
      "cpSdtvDisableColourburst", "cpHdmiSafe", "cpDisplayRotate", "cpStartFile", "cpFixupFile",
      "cpDisableSplash", "cpBootcodeDelay", "cpStartX", "cpStartDebug", "ConfigPanel2", "ConfigPanel3",
      "ConfigPanel4", "ConfigPanel5", "ConfigPanel6", "ConfigPanel7", "ConfigPanel8", "ConfigPanel9",
      "ConfigPanel10", "ConfigPanel11", "ConfigPanel12", "ConfigPanel13", "ConfigPanel14", "ConfigPanel15",
      "cpAvoidWarnings", "cpArmControl"};
  // The size check keeps a repeated name in the list from silently shrinking the set.
  ASSERT_EQ(commented.size(), 34u);

  const std::map<std::string, std::string> handlers = {{"cpHdmiGroup", "cpHdmiGroupValueChange"},
                                                       {"cpHdmiMode", "cpHdmiModeValueChange"},
                                                       {"cpBootcodeDelay", "cpBootcodeDelayValueChange"},
                                                       {"cpBootDelayMs", "cpBootDelayMsValueChange"},
                                                       {"cpBootDelay", "cpBootDelayValueChange"}};

  for (int no = 1; no <= 66; ++no) {
    const auto& r = Row(no);
    SCOPED_TRACE(r.Name);
    if (values.count(no)) {
      EXPECT_EQ(Str(r.Value), values[no]);
      EXPECT_EQ(Str(r.Value), Str(r.DefaultValue));
      EXPECT_EQ(r.Style, cpsSpinEdit);
    } else {
      EXPECT_EQ(r.Value, nullptr);
    }
    if (commented.count(r.Name)) {
      ASSERT_NE(r.Comment, nullptr);
      EXPECT_STRNE(r.Comment, "");
    } else {
      EXPECT_EQ(r.Comment, nullptr);
    }
    auto h = handlers.find(r.Name);
    // Handler names are compared as text. Rows without a handler must have a null OnValueChange,
    // seen here as "<null>".
    EXPECT_EQ(Str(r.OnValueChange), h == handlers.end() ? "<null>" : h->second);
  }
}

TEST(PanelCatalogue, TextsAreExactWithTheirBlanks) {
  struct Case { const char* name; const char* field; size_t index; const char* text; };
  // Texts are compared verbatim, including trailing and doubled blanks. index is used only for
  // Items and Values.
  const Case cases[] = {
      {"cpDisableL2Cache", "Comment", 0,
       "Deaktiviert den ARM-Zugriff auf den L2-Cache der GPU. Benötigt entsprechenden L2-deaktivierten Kernel. "},
      {"ConfigPanel6", "Comment", 0, "requency of the image sensor pipeline block"},
      {"cpMaxUsbCurrent", "Comment", 0, "Erhöht dem Strom an allen 4 USB-Porsts"},
      {"cpStartDebug", "Comment", 0, "Setzt start_file=start_x.elf fixup_file=fixup_x.dat"},
      {"cpMaxUsbCurrent", "Title", 0, "USB Strom erhöhen von 600 mA auf 1200 mA"},
      {"ConfigPanel11", "Title", 0, "Over Voltage SDRAM"},
      {"cpHdmiIgnoreCec", "Title", 0, "stop the initial active source message being sent during bootup"},
      {"cpHdmiBlanking", "Items", 0, "HDMI Output will blank instead of being disabled "},
      {"cpHdmiBlanking", "Items", 1, "HDMI Output will be disabled rather than just blanking "},
      {"cpHdmiDrive", "Items", 0, ""},
      {"cpHdmiDrive", "Items", 1, "Normal DVI mode (no sound) "},
      {"cpHdmiDrive", "Items", 2, "Normal HDMI mode (sound will be sent if supported and enabled) "},
      {"cpHdmiGroup", "Items", 1, "Auto-detect from EDID "},
      {"cpHdmiGroup", "Items", 3, "DMT"},
      {"cpFramebufferDepth", "Items", 0, "8bit "},
      {"cpFramebufferDepth", "Items", 1, "16bit"},
      {"cpFramebufferDepth", "Items", 3, "32bit "},
      {"cpDisplayRotate", "Items", 1, "90 °"},
      {"cpDisplayRotate", "Values", 5, "0x20000"},
      {"cpConfigHdmiBoost", "Items", 5, "5 - Standard für Model B+ und später"},
      {"cpConfigHdmiBoost", "Items", 11, "11 - sehr lange HDMI-Kabel"},
      {"cpSdTVMode", "Values", 5, "18"},
      {"cpSdTVMode", "Items", 3, "Brasilianisches PAL"},
      {"ConfigPanel1", "Items", 0, "RGB limited for CEA, RGB full for DMT (Standard)"},
      {"cpAvoidWarnings", "Items", 1, "Nur Warnungen im Turbo Mode"},
      {"cpHdmiIgnoreEdid", "Values", 1, "0xa5000080"},
      {"cpBootcodeDelay", "Values", 1, "0x200"},
      {"cpDtparamI2CARM", "Values", 1, "on"},
  };
  for (const auto& c : cases) {
    const int no = NumberOf(c.name);
    ASSERT_NE(no, 0) << c.name;
    const auto& r = Row(no);
    const std::string field = c.field;
    std::string got;
    if (field == "Comment") got = Str(r.Comment);
    else if (field == "Title") got = Str(r.Title);
    else {
      const auto& list = field == "Items" ? r.Items : r.Values;
      // The index is checked before the list is read, so a short list fails cleanly instead of
      // reading out of range.
      ASSERT_LT(c.index, list.size()) << c.name << " " << field;
      got = list[c.index];
    }
    EXPECT_EQ(got, c.text) << c.name << " " << field << "[" << c.index << "]";
  }
}

TEST(PanelCatalogue, OvervoltageListsRunFromZeroPointEightToOnePointFourVolt) {
  // Rows 56–60 each map values -16..8 to labels from 800 mV in 25 mV steps, written with a comma
  // as the decimal sign.
  for (int no = 56; no <= 60; ++no) {
    const auto& r = Row(no);
    SCOPED_TRACE(r.Name);
    ASSERT_EQ(r.Values.size(), 25u);
    ASSERT_EQ(r.Items.size(), 25u);
    for (int i = 0; i < 25; ++i) {
      EXPECT_EQ(r.Values[i], std::to_string(i - 16));
      const int mv = 800 + 25 * i;
      char expected[16];
      // For i = 9, mv is 1025, giving "1,025 V". %03d keeps the zeros, so 1000 gives "1,000 V".
      std::snprintf(expected, sizeof expected, "%d,%03d V", mv / 1000, mv % 1000);
      EXPECT_EQ(r.Items[i], expected);
    }
    // Fixed texts check the same entries without relying on the formula. Value "0" is index 16,
    // which gives 1200 mV or "1,200 V".
    const std::map<std::string, std::string> spot = {{"-16", "0,800 V"}, {"0", "1,200 V"}, {"8", "1,400 V"},
                                                     {"-15", "0,825 V"}, {"7", "1,375 V"}};
    for (const auto& [value, text] : spot) {
      auto it = std::find(r.Values.begin(), r.Values.end(), value);
      ASSERT_NE(it, r.Values.end()) << value;
      EXPECT_EQ(r.Items[it - r.Values.begin()], text) << value;
    }
    EXPECT_EQ(r.Style, cpsCombobox);
    EXPECT_STREQ(r.DefaultValue, "0");
  }
}

TEST(PanelCatalogue, EditorPositionsAndHeightsFollowTheSizeRules) {
  for (int no = 1; no <= 66; ++no) {
    const auto& r = Row(no);
    SCOPED_TRACE(r.Name);
    // Every editor starts at left 200 and width 400. Checkboxes sit at left 20, with width 0 on
    // rows 1–4 and 100 elsewhere.
    int left = 200, width = 400;
    if (r.Style == cpsCheckbox) {
      left = 20;
      width = no <= 4 ? 0 : 100;
    } else {
      if (no == 41 || no == 42) left = 90;
      if (no == 45 || no == 46) left = 220;
      if (no == 65 || no == 66) left = 230;
      // Rows 7–10 are spin edits, so the 70 rule must come before the general spin-edit width of
      // 100.
      if (no >= 7 && no <= 10) width = 70;
      else if (r.Style == cpsSpinEdit) width = 100;
      else if (no == 41 || no == 42) width = 200;
      else if (no == 31 || no == 39 || (no >= 56 && no <= 60)) width = 300;
    }
    EXPECT_EQ(r.LeftEdit, left);
    EXPECT_EQ(r.WidthEdit, width);
    EXPECT_GE(r.Height, 63);
    EXPECT_LE(r.Height, 119);
  }
}

TEST(PanelCatalogue, TopsStackPanelsInScreenOrder) {
  std::map<std::string, std::vector<const TPanelLayout*>> byParent;
  // std::map keeps each parent's rows in catalogue order, which the stable sort below relies on.
  for (const auto& r : Rows()) byParent[r.Parent].push_back(&r);

  // Where the screen order differs from the catalogue order; Label12 takes the first 50 pixels of Panel18.
  const std::map<std::string, std::vector<std::string>> screenOrder = {
      {"Panel28", {"cpDisplayRotate", "cpOverscanLeft", "cpOverscanRight", "cpOverscanTop", "cpOverscanBottom",
                   "cpDisableOverscan", "cpFramebufferWidth", "cpFramebufferHeight", "cpFramebufferDepth",
                   "cpFramebufferIgnoreAlpha"}},
      {"Panel18", {"cpStartX", "cpStartDebug", "cpStartFile", "cpFixupFile", "cpDisableSplash", "cpBootcodeDelay"}},
      {"Panel20", {"cpBootDelay", "cpBootDelayMs"}}};

  for (auto& [parent, panels] : byParent) {
    SCOPED_TRACE(parent);
    std::vector<std::string> catalogueOrder;
    for (auto* p : panels) catalogueOrder.push_back(p->Name);
    // Rows with equal Top keep their catalogue order, so ties cannot make the comparison fail on
    // their own.
    std::stable_sort(panels.begin(), panels.end(), [](auto* a, auto* b) { return a->Top < b->Top; });
    std::vector<std::string> onScreen;
    for (auto* p : panels) onScreen.push_back(p->Name);
    auto it = screenOrder.find(parent);
    EXPECT_EQ(onScreen, it == screenOrder.end() ? catalogueOrder : it->second);

    // Panels must stack without gaps or overlaps: each Top equals the previous Top plus its
    // Height. In Panel20, cpBootDelay starts at 0 and cpBootDelayMs at cpBootDelay's height.
    int y = parent == "Panel18" ? 50 : 0;
    for (auto* p : panels) {
      EXPECT_EQ(p->Top, y) << p->Name;
      y = p->Top + p->Height;
    }
  }
}

TEST(HdmiModes, ListsRunWithoutGapsAndKeepTheirBlanks) {
  struct List { const std::vector<THdmiMode>* modes; size_t count; };
  // CEA has 59 modes and DMT has 87. Each mode's Value must be its 1-based position as text, and
  // its text must be non-empty and unique within its list.
  for (const List& l : {List{&CeaModes(), 59}, List{&DmtModes(), 87}}) {
    ASSERT_EQ(l.modes->size(), l.count);
    std::set<std::string> texts;
    for (size_t i = 0; i < l.count; ++i) {
      const THdmiMode& m = (*l.modes)[i];
      EXPECT_EQ(Str(m.Value), std::to_string(i + 1));
      ASSERT_NE(m.Text, nullptr);
      EXPECT_STRNE(m.Text, "") << m.Value;
      EXPECT_TRUE(texts.insert(m.Text).second) << "repeated text " << m.Text;
    }
  }

  struct Case { bool cea; int mode; const char* text; };
  const Case cases[] = {
      {true, 1, "VGA (640x480)"},
      {true, 2, "480p - 60Hz "},
      {true, 11, "480i - 60Hz pixel quadrupling, 16:9 aspect ratio"},
      {true, 16, "1080p - 60Hz "},
      {true, 39, "1080i - 50Hz reduced blanking"},
      {true, 59, "480i - 240Hz 16:9 aspect ratio"},
      {false, 1, "640x350 - 85Hz "},
      {false, 15, "1024x768 - 43Hz incompatible with the Raspberry Pi"},
      {false, 22, "1280x768 -  reduced blanking"},
      {false, 26, "1280x768 - 120Hz reduced blanking"},
      {false, 82, "1920x1080 - 60Hz 1080p"},
      {false, 85, "1280x720 - 60Hz 720p"},
      {false, 86, "1366x768 -  reduced blanking"},
      {false, 87, "hdmi_timings"},
  };
  for (const auto& c : cases) {
    const auto& list = c.cea ? CeaModes() : DmtModes();
    // Modes are looked up by their 1-based number through at(mode - 1), and texts are compared
    // verbatim, blanks included.
    EXPECT_EQ(Str(list.at(c.mode - 1).Text), c.text) << (c.cea ? "CEA " : "DMT ") << c.mode;
  }
}
