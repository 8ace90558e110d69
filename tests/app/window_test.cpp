// The main window as start-up leaves it: its components, pages, screen order, actions and state.
#include <algorithm>
#include "SysUtils.h"
#include "TActionList.h"
#include "TLabel.h"
#include "TMenus.h"
#include "TPageControl.h"
#include "TSpeedButton.h"
#include "TTreeView.h"
#include "catalogue.h"
#include "mainform_fixture.h"
#include "testfiles.h"

namespace {
// Collects names in the container's own control order, which is the layout order, not where the
// controls stand on screen.
std::vector<std::string> ChildNames(const TWinControl* Container) {
  std::vector<std::string> names;
  for (int i = 0; i < Container->ControlCount(); ++i) names.push_back(Container->Controls(i)->Name());
  return names;
}

// The names of the controls as they stand on screen, top to bottom.
std::vector<std::string> ScreenOrder(const TWinControl* Container) {
  std::vector<const TControl*> controls;
  for (int i = 0; i < Container->ControlCount(); ++i) controls.push_back(Container->Controls(i));
  // stable_sort keeps the control order for controls with equal Top, so the result stays fixed,
  // for example while controls are not yet placed and share one Top.
  std::stable_sort(controls.begin(), controls.end(),
                   [](const TControl* a, const TControl* b) { return a->Top() < b->Top(); });
  std::vector<std::string> names;
  for (const TControl* c : controls) names.push_back(c->Name());
  return names;
}
}  // namespace

// Walks the component list in its own order, keeps only the config panels, and matches them row by
// row against the catalogue, so a panel moved in either list fails at the first row that differs.
TEST_F(MainFormTest, ComponentListHoldsTheSixtySixPanelsInCatalogueOrder) {
  std::vector<TConfigPanel*> panels;
  for (int i = 0; i < F->ComponentCount(); ++i)
    if (auto* p = dynamic_cast<TConfigPanel*>(F->Components(i))) panels.push_back(p);
  const std::vector<TPanelLayout>& rows = PanelCatalogue();
  ASSERT_EQ(panels.size(), 66u);
  ASSERT_EQ(rows.size(), 66u);
  // ConfigPanels() must hand out the same panels in the same order as the component list, not
  // merely the same set.
  EXPECT_EQ(F->ConfigPanels(), panels);
  for (size_t i = 0; i < rows.size(); ++i) {
    const TPanelLayout& r = rows[i];
    TConfigPanel* p = panels[i];
    // The trace numbers panels from 1 while the index counts from 0.
    SCOPED_TRACE(std::string("panel ") + std::to_string(i + 1) + " " + r.Name);
    EXPECT_EQ(p->Name(), r.Name);
    ASSERT_NE(p->Parent(), nullptr);
    EXPECT_EQ(p->Parent()->Name(), r.Parent);
    EXPECT_EQ(p->Prop(), r.Prop);
    EXPECT_EQ(p->Style(), r.Style);
    EXPECT_EQ(p->DefaultValue(), r.DefaultValue);
    EXPECT_EQ(p->Values().ToVector(), r.Values);
    EXPECT_EQ(p->GetItems().ToVector(), r.Items);
    EXPECT_EQ(p->LeftEdit(), r.LeftEdit);
    EXPECT_EQ(p->WidthEdit(), r.WidthEdit);
    // A handler must be set exactly when the catalogue row names one; the row's handler is
    // compared only for being present, not by identity.
    EXPECT_EQ(static_cast<bool>(p->OnValueChange), r.OnValueChange != nullptr);
    EXPECT_EQ(p->Align(), alTop);
    EXPECT_TRUE(p->Visible());
  }
  // The five panels with handlers are reached through the window's fields.
  EXPECT_EQ(F->cpHdmiGroup, Panel("cpHdmiGroup"));
  EXPECT_EQ(F->cpHdmiMode, Panel("cpHdmiMode"));
  EXPECT_EQ(F->cpBootcodeDelay, Panel("cpBootcodeDelay"));
  EXPECT_EQ(F->cpBootDelay, Panel("cpBootDelay"));
  EXPECT_EQ(F->cpBootDelayMs, Panel("cpBootDelayMs"));
}

TEST_F(MainFormTest, PagesHoldTheirControlsInLayoutOrder) {
  struct Page { const char* Name; const char* Caption; int Tag; };
  // Listed in page index order; the loop below relies on this array holding exactly the 19 entries
  // that PageCount is asserted to have.
  const Page pages[] = {
      {"TabSheetEmpty", "leer", 0},   {"TabSheetEditor", "Editor", 0},  {"TabSheet1", "Raspberry Pi", 0},
      {"TabSheet3", "Hardware", 7},   {"TabSheet16", "Kamera", 5},      {"TabSheet4", "Speicher", 1},
      {"TabSheet5", "USB", 0},        {"TabSheet6", "Audio", 4},        {"TabSheet7", "SDTV", 3},
      {"TabSheet9", "HDMI", 3},       {"TabSheet18", "HDMI Weitere", 3}, {"TabSheet19", "HDMI Timings", 3},
      {"TabSheet14", "Display", 11},  {"TabSheet10", "Boot", 6},        {"TabSheet11", "Overclocking", 9},
      {"TabSheet17", "Overvoltage", 9}, {"TabSheet12", "Warnungen", 11}, {"TabSheet13", "Verschiedene", 11},
      {"TabSheet15", "Codecs", 2}};
  ASSERT_EQ(F->PageControl1->PageCount(), 19);
  for (int i = 0; i < 19; ++i) {
    TTabSheet* sheet = F->PageControl1->Pages(i);
    EXPECT_EQ(sheet->Name(), pages[i].Name) << i;
    EXPECT_EQ(sheet->Caption(), pages[i].Caption) << pages[i].Name;
    EXPECT_EQ(sheet->Tag(), pages[i].Tag) << pages[i].Name;
  }

  auto* boot = dynamic_cast<TTabSheet*>(F->FindComponent("TabSheet10"));
  auto* display = dynamic_cast<TTabSheet*>(F->FindComponent("TabSheet14"));
  ASSERT_TRUE(boot && display);
  EXPECT_EQ(ChildNames(boot), std::vector<std::string>{"Panel18"});
  EXPECT_EQ(ChildNames(display), std::vector<std::string>{"Panel28"});
  auto* panel18 = dynamic_cast<TWinControl*>(F->FindComponent("Panel18"));
  auto* panel20 = dynamic_cast<TWinControl*>(F->FindComponent("Panel20"));
  auto* panel28 = dynamic_cast<TWinControl*>(F->FindComponent("Panel28"));
  ASSERT_TRUE(panel18 && panel20 && panel28);
  // This child order differs from the screen order checked in the next test: Label12 comes last
  // here but first on screen.
  EXPECT_EQ(ChildNames(panel18),
            (std::vector<std::string>{"cpStartFile", "cpFixupFile", "cpDisableSplash", "cpBootcodeDelay", "Panel20",
                                      "cpStartX", "cpStartDebug", "Label12"}));
  EXPECT_EQ(ChildNames(panel20),
            (std::vector<std::string>{"Label14", "LabelBootDelay", "cpBootDelayMs", "cpBootDelay"}));
  // Overscan is listed Left, Bottom, Top, Right here, while the screen shows Left, Right, Top,
  // Bottom, so layout order and screen order are checked apart.
  EXPECT_EQ(ChildNames(panel28),
            (std::vector<std::string>{"cpDisplayRotate", "cpOverscanLeft", "cpOverscanBottom", "cpOverscanTop",
                                      "cpOverscanRight", "cpDisableOverscan", "cpFramebufferWidth",
                                      "cpFramebufferHeight", "cpFramebufferDepth", "cpFramebufferIgnoreAlpha"}));
}

TEST_F(MainFormTest, TopAlignedControlsStandInTheirScreenOrder) {
  // The page must be on screen for its controls to be placed.
  F->ShowPage("Display");
  // Top is read only after the page has been shown and its events handled, since controls on a
  // page not yet shown have no final place.
  WaitHandled("the page to be placed");
  auto* panel28 = dynamic_cast<TWinControl*>(F->FindComponent("Panel28"));
  ASSERT_NE(panel28, nullptr);
  EXPECT_EQ(ScreenOrder(panel28),
            (std::vector<std::string>{"cpDisplayRotate", "cpOverscanLeft", "cpOverscanRight", "cpOverscanTop",
                                      "cpOverscanBottom", "cpDisableOverscan", "cpFramebufferWidth",
                                      "cpFramebufferHeight", "cpFramebufferDepth", "cpFramebufferIgnoreAlpha"}));

  F->ShowPage("Boot");
  WaitHandled("the page to be placed");
  auto* panel18 = dynamic_cast<TWinControl*>(F->FindComponent("Panel18"));
  ASSERT_NE(panel18, nullptr);
  EXPECT_EQ(ScreenOrder(panel18),
            (std::vector<std::string>{"Label12", "cpStartX", "cpStartDebug", "cpStartFile", "cpFixupFile",
                                      "cpDisableSplash", "cpBootcodeDelay", "Panel20"}));
  // Stacked without overlap, each below the one before.
  std::vector<std::string> order = ScreenOrder(panel18);
  // Checks each neighbouring pair in screen order, so every control starts at or below the bottom
  // edge of the one above it; touching edges pass.
  for (size_t i = 1; i < order.size(); ++i) {
    auto* above = dynamic_cast<TControl*>(F->FindComponent(order[i - 1]));
    auto* below = dynamic_cast<TControl*>(F->FindComponent(order[i]));
    EXPECT_GE(below->Top(), above->Top() + above->Height()) << order[i];
  }
  TConfigPanel* seconds = Panel("cpBootDelay");
  TConfigPanel* millis = Panel("cpBootDelayMs");
  // Inside Panel20 the seconds panel stands above the milliseconds one, and the formula and total
  // share one line below both.
  EXPECT_LT(seconds->Top(), millis->Top());
  EXPECT_GE(F->Label14->Top(), millis->Top() + millis->Height());
  EXPECT_EQ(F->Label14->Top(), F->LabelBootDelay->Top());
  EXPECT_GT(F->LabelBootDelay->Left(), F->Label14->Left());
}

TEST_F(MainFormTest, ActionsButtonsAndMenusAfterStartUp) {
  struct Act { const char* Name; const char* Key; int Image; const char* ShortCut; const char* Hint; };
  // Key: the translation key of the caption; the two language actions keep their layout captions.
  const Act acts[] = {
      {"ActionNewConfig", "NeueDatei", 0, "", ""},
      {"ActionOpenConfig", "DateiOeffnen", 1, "", "Open"},
      {"ActionOpenBootConfig", "BootConfigOeffnen", 6, "", ""},
      {"ActionSaveConfig", "DateiSpeichern", 2, "Ctrl+S", ""},
      {"ActionSaveConfigAs", "DateiSpeichernUnter", 7, "", ""},
      {"ActionClose", "Beenden", -1, "", ""},
      {"ActionHelp", "Hilfe", 4, "", ""},
      {"ActionAbout", "Info", 8, "", ""},
      {"ActionRasperryWeb", "BoardWebsite", 5, "", ""},
      {"ActionKestrow", "KestrowWebsite", 9, "", ""},
      {"ActionLanguageDE", nullptr, 10, "", ""},
      {"ActionLanguageEN", nullptr, 11, "", ""},
  };
  auto* list = dynamic_cast<TActionList*>(F->FindComponent("ActionList1"));
  ASSERT_NE(list, nullptr);
  // Actions are matched by index, so acts must follow the action list's order.
  ASSERT_EQ(list->ActionCount(), 12);
  for (int i = 0; i < 12; ++i) {
    const Act& a = acts[i];
    TAction* action = list->Actions(i);
    SCOPED_TRACE(a.Name);
    EXPECT_EQ(action->Name(), a.Name);
    // The two language actions have no key; their captions are checked as fixed words after the
    // loop.
    if (a.Key) {
      EXPECT_FALSE(Translator->GetText(a.Key).empty()) << "the shipped file lacks " << a.Key;
      EXPECT_EQ(action->Caption(), Translator->GetText(a.Key));
    }
    EXPECT_EQ(action->ImageIndex(), a.Image);
    EXPECT_EQ(action->ShortCut(), a.ShortCut);
    EXPECT_EQ(action->Hint(), a.Hint);
    // ActionOpenBootConfig is enabled only when /boot/config.txt exists on the machine running the
    // test, so this expectation changes with the host; every other action must be enabled.
    EXPECT_EQ(action->Enabled(), std::string(a.Name) != "ActionOpenBootConfig" || FileExists("/boot/config.txt"));
    EXPECT_TRUE(static_cast<bool>(action->OnExecute));
  }
  EXPECT_EQ(F->ActionLanguageDE->Caption(), "Deutsch");
  EXPECT_EQ(F->ActionLanguageEN->Caption(), "English");
  // German is the language in force after start-up, so only its action is checked.
  EXPECT_TRUE(F->ActionLanguageDE->Checked());
  EXPECT_FALSE(F->ActionLanguageEN->Checked());

  // Buttons without a caption of their own show their action's.
  auto* button12 = dynamic_cast<TSpeedButton*>(F->FindComponent("SpeedButton12"));
  auto* button7 = dynamic_cast<TSpeedButton*>(F->FindComponent("SpeedButton7"));
  ASSERT_TRUE(button12 && button7);
  // SpeedButton12 has no caption of its own and shows the one of ActionOpenBootConfig.
  EXPECT_EQ(button12->Caption(), F->ActionOpenBootConfig->Caption());
  EXPECT_EQ(F->SpeedButton10->Caption(), "Deutsch");
  EXPECT_EQ(F->SpeedButton11->Caption(), "English");
  EXPECT_EQ(F->SpeedButton1->Caption(), Translator->GetText("Neu"));
  // SpeedButton7 stays hidden but keeps its action, while the menu entry bound to the same action
  // is visible.
  EXPECT_FALSE(button7->Visible());
  EXPECT_EQ(button7->Action(), F->ActionKestrow);
  auto* kestrowEntry = dynamic_cast<TMenuItem*>(F->FindComponent("MenuItem12"));
  ASSERT_NE(kestrowEntry, nullptr);
  EXPECT_EQ(kestrowEntry->Action(), F->ActionKestrow);
  EXPECT_TRUE(kestrowEntry->Visible());
}

TEST_F(MainFormTest, StartUpLeavesTheBootPageAndANewEmptyText) {
  // Tabs are hidden, so pages are reached only through the tree; the selected node must sit at
  // absolute index 2 and the active page must be Boot.
  EXPECT_FALSE(F->PageControl1->ShowTabs());
  ASSERT_NE(F->PageControl1->ActivePage(), nullptr);
  EXPECT_EQ(F->PageControl1->ActivePage()->Caption(), "Boot");
  ASSERT_NE(F->TreeView1->Selected(), nullptr);
  EXPECT_EQ(F->TreeView1->Selected()->AbsoluteIndex(), 2);
  EXPECT_TRUE(F->TreeReady());

  const std::string name = Translator->GetText("neue_config.txt");
  // An empty translation would still let the caption check pass as "Vandrel - ", so its presence
  // is asserted first.
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(F->Caption(), "Vandrel - " + name);
  EXPECT_EQ(F->FileName(), name);
  EXPECT_TRUE(Text().empty());

  // The sample text's settings do not outlast start-up.
  EXPECT_EQ(PanelOf("gpu_mem")->Value(), "64");
  for (const char* key : {"arm_freq", "core_freq", "sdram_freq"}) EXPECT_EQ(PanelOf(key)->Value(), "0") << key;
  for (TConfigPanel* p : F->ConfigPanels()) EXPECT_EQ(p->Value(), p->DefaultValue()) << p->Name();
  // With an empty text both boot delay panels are disabled and the total reads 0 ms.
  EXPECT_FALSE(Panel("cpBootDelay")->Enabled());
  EXPECT_FALSE(Panel("cpBootDelayMs")->Enabled());
  EXPECT_EQ(F->LabelBootDelay->Caption(), "0 ms");
  // Info lines were computed with the switches and texts in force: a panel at its default says so.
  bool noEntryShown = false;
  TConfigPanel* startX = Panel("cpStartX");
  for (int i = 0; i < startX->ControlCount(); ++i)
    if (auto* l = dynamic_cast<TLabel*>(startX->Controls(i)))
      noEntryShown = noEntryShown || l->Caption() == ConfigSetup->NoEntryText;
  EXPECT_TRUE(noEntryShown);

  // These switches are the start-up defaults that the info lines above were computed with.
  EXPECT_TRUE(ConfigSetup->OmitDefaults);
  EXPECT_FALSE(ConfigSetup->RebuildText);
  EXPECT_TRUE(ConfigSetup->WriteComments);
  EXPECT_EQ(ConfigSetup->NoEntryText, Translator->GetText("Msg-Kein Eintrag in config.txt"));
  EXPECT_TRUE(F->SpeedButton10->Down());
  EXPECT_FALSE(F->SpeedButton11->Down());
}

// A file name that is not UTF-8 whole shows whole in the window's title, as the window manager
// reads it, with a stand-in for each byte that is no UTF-8, as the messages show it.
TEST_F(MainFormTest, TitleShowsAFileNameWithBytesThatAreNoUtf8Whole) {
  TempFolder folder("vandrel-title");
  // The name holds bytes that are not valid UTF-8, so the caption and the window-manager title
  // differ.
  const std::string file = folder.File("conf\xE4ig-\xFF\xFE-rest.txt");
  WriteFile(file, "gpu_mem=96\n");
  F->Show();
  F->OpenConfig(file);
  // The window must be mapped and its title set before the GDK window carries the property read
  // below.
  ASSERT_TRUE(WaitUntil([this] { return F->GtkWindow()->get_mapped(); }, kPatience)) << "waited for the window";
  WaitHandled("the window to take its title");
  // Caption keeps the raw bytes unchanged; only the title seen by the window manager is repaired.
  EXPECT_EQ(F->Caption(), "Vandrel - " + file) << "the caption keeps the name's own bytes";
  // Each byte that is not UTF-8 becomes one U+FFFD, so the two adjacent bytes give two replacement
  // characters, not one.
  const std::string shown = "Vandrel - " + folder.File("conf\uFFFDig-\uFFFD\uFFFD-rest.txt");
  GdkAtom type = GDK_NONE;
  gint format = 0, length = 0;
  guchar* data = nullptr;
  // Reads _NET_WM_NAME as UTF8_STRING without deleting it; a false return means the property is
  // missing or of another type.
  ASSERT_TRUE(gdk_property_get(F->GtkWindow()->get_window()->gobj(), gdk_atom_intern("_NET_WM_NAME", FALSE),
                               gdk_atom_intern("UTF8_STRING", FALSE), 0, 65536, FALSE, &type, &format, &length, &data));
  // The string is built from length because the returned data need not end in a zero byte.
  const std::string title(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
  // The property data belongs to the caller and is freed with g_free right after being copied.
  g_free(data);
  EXPECT_EQ(title, shown);
}
