/*
 * Tests how the main window moves between pages through its tree and ShowPage, and what its help
 * and web commands open. Addresses that commands open are gathered in OpenedURLs, and NoBrowser
 * switches on the warning that is shown when no browser is available. The fixture resets both
 * before each test so nothing leaks from an earlier one. TakeUrls empties that record on every
 * call. Node finds a tree node by its translated text, and Page reads the active page's caption.
 * Tests then compare pages, editor text and panel values after each selection.
 */
#include <gtk/gtk.h>
#include <gtkmm.h>
#include "TActionList.h"
#include "TPageControl.h"
#include "TTreeView.h"
#include "mainform_fixture.h"
#include "urlrecorder.h"
#include "websites.h"

using Lines = std::vector<std::string>;

// The main window with the URL opener recording the addresses instead of starting a browser.
class NavigationTest : public MainFormTest {
protected:
  void SetUp() override {
    // Cleared before the base SetUp so addresses opened by an earlier test never reach this test's
    // first TakeUrls.
    OpenedURLs().clear();
    NoBrowser() = false;
    MainFormTest::SetUp();
  }
  void TearDown() override {
    // Reset here as well, because a test that sets NoBrowser to true would otherwise leave the
    // warning on for the next one.
    NoBrowser() = false;
    MainFormTest::TearDown();
  }

  // The addresses opened since the last call.
  Lines TakeUrls() {
    Lines urls;
    // The swap leaves OpenedURLs empty, so each call returns only what was opened after the
    // previous call.
    urls.swap(OpenedURLs());
    return urls;
  }
  // Compares each item with Key's text in the language in force and returns the first match. So
  // when two keys share a text, the earlier node wins. With no match it records a non-fatal
  // failure and returns nullptr, and the test goes on.
  TTreeNode* Node(const std::string& Key) const {
    for (int i = 0; i < F->TreeView1->Items().Count(); ++i)
      if (F->TreeView1->Items()[i]->Text() == Translator->GetText(Key)) return F->TreeView1->Items()[i];
    ADD_FAILURE() << "no node for " << Key;
    return nullptr;
  }
  std::string Page() const { return F->PageControl1->ActivePage()->Caption(); }
};

TEST_F(NavigationTest, EveryTreeNodeLeadsToThePageOfItsKey) {
  struct Row { std::string Key, Page; };
  const Row rows[] = {
      {"Editor", "Editor"},       {"Einstellungen", "leer"}, {"Boot", "Boot"},
      {"Hardware", "Hardware"},   {"Kamera", "Kamera"},      {"Speicher", "Speicher"},
      {"USB", "USB"},             {"Audio", "Audio"},        {"Video", "leer"},
      {"SDTV", "SDTV"},           {"HDMI", "HDMI"},          {"HDMI Weitere", "HDMI Weitere"},
      {"HDMI Display", "Display"},  // the language file gives "Display" the same text, earlier
      {"Codecs", "Codecs"},      {"Overclocking", "Overclocking"},
      {"Overvoltage", "Overvoltage"}, {"Warnungen", "Warnungen"}, {"Verschiedene", "Verschiedene"},
  };
  // Ties the table to the whole tree: 18 rows must meet 18 items, so a node added without a row
  // fails here.
  ASSERT_EQ(F->TreeView1->Items().Count(), static_cast<int>(std::size(rows)));
  for (const Row& r : rows) {
    SelectNode(Node(r.Key));
    EXPECT_EQ(Page(), r.Page) << r.Key;
  }
  // The first and last items pin the table's order to the tree's order at both ends.
  EXPECT_EQ(F->TreeView1->Items()[0], Node("Editor"));  // the table follows the tree's order
  EXPECT_EQ(F->TreeView1->Items()[17], Node("Verschiedene"));

  // A node whose text no entry holds shows the empty page; no node or no change does nothing.
  SelectNode(Node("Speicher"));
  // Renames a real node so that no key's translation matches its text. Selecting it must then fall
  // back to the empty page.
  TTreeNode* stray = Node("Codecs");
  stray->SetText("no entry has this text");
  SelectNode(stray);
  EXPECT_EQ(Page(), "leer");
  SelectNode(Node("Audio"));
  SetText({"gpu_mem=96"});
  // Calls the change handler directly with null nodes after text was typed on the Audio page. The
  // page must not move, and the panels must not take the typed 96.
  F->TreeView1Change(nullptr, nullptr);
  EXPECT_EQ(Page(), "Audio");
  EXPECT_EQ(PanelOf("gpu_mem")->Value(), "64");  // nothing was read
}

TEST_F(NavigationTest, ShowingAPageReadsThePanelsAndTheTextPageWritesThem) {
  SelectNode(Node("Editor"));
  SetText({"gpu_mem=96", "start_x=1"});
  SelectNode(Node("Einstellungen"));  // typed text is taken over
  EXPECT_EQ(PanelOf("gpu_mem")->Value(), "96");
  UserSets("gpu_mem", "128");
  SelectNode(Node("Video"));  // another setting page keeps the change
  EXPECT_EQ(PanelOf("gpu_mem")->Value(), "128");
  EXPECT_EQ(Text(), (Lines{"gpu_mem=96", "start_x=1"}));  // browsing does not write
  SelectNode(Node("Editor"));
  EXPECT_EQ(Text(), (Lines{"gpu_mem=128", "start_x=1"}));

  // ShowPage matches captions exactly and falls back to the empty page.
  struct Row { std::string Caption, Page; };
  const Row rows[] = {{"Speicher", "Speicher"}, {"speicher", "leer"},         {"???", "leer"},
                      {"", "leer"},             {"HDMI Timings", "HDMI Timings"}, {"Raspberry Pi", "Raspberry Pi"},
                      {"Display", "Display"},   {"Editor", "Editor"}};
  for (const Row& r : rows) {
    F->ShowPage(r.Caption);
    EXPECT_EQ(Page(), r.Page) << '"' << r.Caption << '"';
  }

  // Leaving the text page reads what was typed; the text page shown again writes nothing over it.
  SetText({"gpu_mem=160"});
  // The last row left the text page active, so this shows it again while it is already active; the
  // typed line must survive rather than be rebuilt from the panels.
  F->ShowPage("Editor");
  EXPECT_EQ(Text(), (Lines{"gpu_mem=160"}));
  F->ShowPage("Speicher");
  EXPECT_EQ(PanelOf("gpu_mem")->Value(), "160");
  UserSets("gpu_mem", "32");
  // A detour through the empty page must neither read the text over the user's 32 nor lose it
  // before the text page writes it.
  F->ShowPage("leer");
  F->ShowPage("Speicher");
  EXPECT_EQ(PanelOf("gpu_mem")->Value(), "32");
  F->ShowPage("Editor");  // from the empty page too
  EXPECT_EQ(Text(), (Lines{"gpu_mem=32"}));
}

TEST_F(NavigationTest, HelpOpensThePageOfTheHelpNumberOrTellsThereIsNone) {
  const std::string doc = std::string(WebSites::Documentation) + "/documentation/configuration/";
  // Twelve pages have a help address; the four rows with an empty Url expect the information
  // dialog instead.
  struct Row { std::string Page, Url; };  // an empty address: the information dialog
  const Row rows[] = {
      {"Speicher", doc + "config-txt/memory.md"},
      {"Codecs", doc + "config-txt/codeclicence.md"},
      {"SDTV", doc + "config-txt/video.md"},
      {"HDMI Weitere", doc + "config-txt/video.md"},
      {"HDMI Timings", doc + "config-txt/video.md"},
      {"Audio", doc + "config-txt/audio.md"},
      {"Kamera", doc + "config-txt/camera.md"},
      {"Boot", doc + "config-txt/boot.md"},
      {"Hardware", doc + "device-tree.md"},
      {"Overvoltage", doc + "config-txt/overclocking.md"},
      {"Display", doc + "config-txt/misc.md"},
      {"Verschiedene", doc + "config-txt/misc.md"},
      {"USB", ""},
      {"Editor", ""},
      {"leer", ""},
      {"Raspberry Pi", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Page);
    F->ShowPage(r.Page);
    ASSERT_EQ(Page(), r.Page);
    // One OK answer is enough: a page with an address must show no dialog, and a page without one
    // shows exactly one.
    DialogAnswerer answers({mrOK});
    F->ActionHelp->Execute();
    // The checks below need the window to have finished handling the command first.
    WaitHandled("the window to handle the help command");
    if (!r.Url.empty()) {
      EXPECT_EQ(TakeUrls(), Lines{r.Url});
      EXPECT_TRUE(answers.Seen().empty());
    } else {
      EXPECT_EQ(TakeUrls(), Lines{});
      ASSERT_EQ(answers.Seen().size(), 1u);
      EXPECT_EQ(answers.Seen()[0].Title, Translator->GetText("Info"));
      EXPECT_EQ(answers.Seen()[0].Message, Translator->GetText("Msg-Keine Hilfe"));
      EXPECT_EQ(answers.Seen()[0].Type, GTK_MESSAGE_INFO);
      EXPECT_EQ(answers.Seen()[0].Buttons.size(), 1u);
    }
  }
  // Through the tree, as the user reaches the page.
  SelectNode(Node("HDMI Weitere"));
  F->ActionHelp->Execute();
  EXPECT_EQ(TakeUrls(), Lines{doc + "config-txt/video.md"});
}

TEST_F(NavigationTest, TheWebCommandsOpenTheirHomePagesAndChangeNothing) {
  EXPECT_EQ(std::string(WebSites::Documentation).rfind("https://", 0), 0u);
  EXPECT_EQ(std::string(WebSites::BoardHome).rfind("https://", 0), 0u);
  EXPECT_EQ(std::string(WebSites::Program).rfind("https://", 0), 0u);
  SetText({"gpu_mem=96"});
  SelectNode(Node("Speicher"));
  UserSets("gpu_mem", "128");  // not yet written; a web page must not read or write the panels
  DialogAnswerer none;
  F->ActionRasperryWeb->Execute();
  F->ActionKestrow->Execute();
  WaitHandled("the window to handle the web commands");
  // Both addresses are expected in the order the commands ran, with their own suffixes added to
  // the site constants.
  EXPECT_EQ(TakeUrls(), (Lines{std::string(WebSites::BoardHome) + "/", std::string(WebSites::Program) + "/vandrel"}));
  EXPECT_TRUE(none.Seen().empty());
  EXPECT_EQ(Page(), "Speicher");
  EXPECT_EQ(Text(), Lines{"gpu_mem=96"});
  EXPECT_EQ(PanelOf("gpu_mem")->Value(), "128");
}

TEST_F(NavigationTest, WithoutABrowserEachPageIsNamedForTheUserToCopy) {
  // TearDown sets this back to false, so a failing assertion cannot leave the warning on.
  NoBrowser() = true;
  const std::string doc = std::string(WebSites::Documentation) + "/documentation/configuration/";
  struct Row { const char* What; std::function<void()> Open; std::string Url; };
  const Row rows[] = {
      {"help", [this] { F->ShowPage("Speicher"); F->ActionHelp->Execute(); }, doc + "config-txt/memory.md"},
      {"board maker", [this] { F->ActionRasperryWeb->Execute(); }, std::string(WebSites::BoardHome) + "/"},
      {"program", [this] { F->ActionKestrow->Execute(); }, std::string(WebSites::Program) + "/vandrel"},
  };
  // The dialog texts are compared with the Translator's current language, so both languages are
  // checked against their own wording.
  for (const char* language : {"DE", "EN"}) {
    Translator->SetLanguage(language);
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(language) + " " + r.What);
      DialogAnswerer probe({mrOK});
      r.Open();
      WaitHandled("the window to handle the command");
      const std::vector<SeenDialog>& seen = probe.Seen();
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].Title, Translator->GetText("Achtung"));
      EXPECT_EQ(seen[0].Type, GTK_MESSAGE_WARNING);
      EXPECT_EQ(seen[0].Buttons.size(), 1u);
      // Guards the next comparison: an empty translation would make the label check pass without
      // testing anything.
      EXPECT_FALSE(Translator->GetText("Msg-Kein Browser").empty());
      ASSERT_EQ(seen[0].Labels.size(), 2u);
      EXPECT_EQ(seen[0].Labels[0].first, Translator->GetText("Msg-Kein Browser"));
      EXPECT_EQ(seen[0].Labels[1], std::make_pair(r.Url, true));  // the address, to select and copy
      EXPECT_EQ(TakeUrls(), Lines{});
    }
  }
  // With a browser, no word.
  NoBrowser() = false;
  DialogAnswerer probe;
  F->ActionKestrow->Execute();
  WaitHandled("the window to handle the web command");
  EXPECT_TRUE(probe.Seen().empty());
  EXPECT_EQ(TakeUrls(), Lines{std::string(WebSites::Program) + "/vandrel"});
}
