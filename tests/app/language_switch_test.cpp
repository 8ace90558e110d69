// Switching the language: the texts, the rebuilt tree, the page shown and the stored default.
#include <gtkmm.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include "Dialogs.h"
#include "SysUtils.h"
#include "TActionList.h"
#include "TFileCalls.h"
#include "TFileDialog.h"
#include "TIniFile.h"
#include "TLabel.h"
#include "TMenus.h"
#include "TPageControl.h"
#include "TSpeedButton.h"
#include "TTreeView.h"
#include "ToolkitCatalogue.h"
#include "ToolkitStrings.h"
#include "filefaults.h"
#include "mainform_fixture.h"
#include "otheruser.h"
#include "testfiles.h"

namespace {
// The navigation tree's keys in node order.
const char* const kTreeKeys[] = {"Editor",       "Einstellungen", "Boot",      "Hardware",     "Kamera",
                                 "Speicher",     "USB",           "Audio",     "Video",        "SDTV",
                                 "HDMI",         "HDMI Weitere",  "HDMI Display", "Codecs",    "Overclocking",
                                 "Overvoltage",  "Warnungen",     "Verschiedene"};

enum Kind { Caption, DialogTitle, DialogFilter };
struct KeyRow {
  const char* Key;
  const char* Component;
  Kind What;
};
// Every text the switch sets in a component, by its key.
const KeyRow kKeyRows[] = {
    {"Datei", "MenuItem1", Caption},
    {"NeueDatei", "ActionNewConfig", Caption},
    {"DateiOeffnen", "ActionOpenConfig", Caption},
    {"BootConfigOeffnen", "ActionOpenBootConfig", Caption},
    {"DateiSpeichern", "ActionSaveConfig", Caption},
    {"DateiSpeichernUnter", "ActionSaveConfigAs", Caption},
    {"Beenden", "ActionClose", Caption},
    {"Hilfe", "MenuItem4", Caption},
    {"Hilfe", "ActionHelp", Caption},
    {"Info", "ActionAbout", Caption},
    {"BoardWebsite", "ActionRasperryWeb", Caption},
    {"KestrowWebsite", "ActionKestrow", Caption},
    {"Sprache", "MenuItem13", Caption},
    {"DateiOeffnen", "OpenDialog1", DialogTitle},
    {"OpenDialogFilter", "OpenDialog1", DialogFilter},
    {"DateiSpeichernUnter", "SaveDialog1", DialogTitle},
    {"OpenDialogFilter", "SaveDialog1", DialogFilter},
    {"Msg-Keine Einstellungen", "Label30", Caption},
    {"Txt-Verzögerung", "Label14", Caption},
    {"Msg-start_x mit Kamera", "Label12", Caption},
    {"Msg_Einstellung ab B+", "Label10", Caption},
    {"Msg_Einstellung ab 3B", "Label34", Caption},
    {"Datei", "Label2", Caption},
    {"Einstellungen", "Label4", Caption},
    {"Hilfe und Info", "Label3", Caption},
    {"Neu", "SpeedButton1", Caption},
    {"Öffnen", "SpeedButton2", Caption},
    {"Speichern", "SpeedButton3", Caption},
    {"Hilfe", "SpeedButton4", Caption},
    {"BoardWebsite", "SpeedButton5", Caption},
    // Bound to an action: they follow its caption.
    {"NeueDatei", "MenuItem10", Caption},
    {"BootConfigOeffnen", "SpeedButton12", Caption},
    {"DateiSpeichernUnter", "SpeedButton13", Caption},
    {"Info", "SpeedButton6", Caption},
};
const char* const kOtherKeys[] = {"Msg-Kein Eintrag in config.txt", "Standard", "Achtung",
                                  "Sprachdatei nicht gefunden", "neue_config.txt",
                                  "Sprache nicht gespeichert", "Msg-Sprache nicht gespeichert",
                                  "Sprache gespeichert", "Msg-Sprache nicht sicher gespeichert",
                                  "Sprache nicht gelesen", "Msg-Sprache nicht gelesen"};
const char* const kDtparamKeys[] = {"dtparam-i2c", "dtparam-i2s", "dtparam-spi", "dtparam-audio"};

std::string TextOf(TComponent* C, Kind What) {
  if (auto* d = dynamic_cast<TFileDialog*>(C)) return What == DialogTitle ? d->Title() : d->Filter();
  if (auto* m = dynamic_cast<TMenuItem*>(C)) return m->Caption();
  if (auto* a = dynamic_cast<TAction*>(C)) return a->Caption();
  if (auto* l = dynamic_cast<TLabel*>(C)) return l->Caption();
  if (auto* b = dynamic_cast<TSpeedButton*>(C)) return b->Caption();
  ADD_FAILURE() << "no text for " << (C ? C->Name() : "(none)");
  return "";
}

// The captions of a panel's labels (title, explanation and info line).
std::multiset<std::string> LabelTexts(TConfigPanel* P) {
  std::multiset<std::string> texts;
  for (int i = 0; i < P->ControlCount(); ++i)
    if (auto* l = dynamic_cast<TLabel*>(P->Controls(i))) texts.insert(l->Caption());
  return texts;
}

// A language file whose every text names its language and key: "EN:Datei". The English texts
// lack gpu_mem and dtparam-i2c, and "Display" takes the text of the "HDMI Display" node in English.
std::string TestLanguageFile(const std::vector<std::string>& Props, const std::string& Default = "DE",
                             const std::string& GermanPrefix = "DE:") {
  std::ostringstream f;
  f << "[Languages]\nCount=2\nLanguage1=DE\nLanguage2=EN\nDefault=" << Default << "\n\n[Translations]\n";
  f << "Display-EN=EN:HDMI Display\n";
  auto both = [&](const std::string& Key, bool English = true) {
    f << Key << "-DE=" << GermanPrefix << Key << "\n";
    if (English) f << Key << "-EN=EN:" << Key << "\n";
  };
  for (const char* k : kTreeKeys) both(k);
  for (const KeyRow& r : kKeyRows) both(r.Key);
  for (const char* k : kOtherKeys) both(k);
  for (const char* k : kDtparamKeys) {
    both(k, std::string(k) != "dtparam-i2c");
    both(std::string(k) + " comment", std::string(k) != "dtparam-i2c");
  }
  for (const std::string& p : Props) {
    if (p.find('=') != std::string::npos) continue;  // an entry name ends at its first "="
    both(p, p != "gpu_mem");
    both(p + " comment", p != "gpu_mem");
  }
  return f.str();
}

}  // namespace

class LanguageSwitchTest : public MainFormTest {
protected:
  void SetUp() override {
    MainFormTest::SetUp();
    FDir = FFolder.Path();
    ASSERT_FALSE(FDir.empty());
    FFile = FDir + "/language.conf";
    for (TConfigPanel* p : F->ConfigPanels()) FProps.push_back(p->Prop());
  }
  // Points the translator at a file of our own, so that storing the default leaves the shipped one alone.
  void UseFile(const std::string& Content) {
    WriteFile(FFile, Content);
    Translator->SetFilename(FFile);
  }
  std::string StoredDefault() const { return TIniFile(FFile).ReadString("Languages", "Default", "?"); }
  std::string ActiveCaption() const {
    return F->PageControl1->ActivePage() ? F->PageControl1->ActivePage()->Caption() : "(none)";
  }
  void Select(int Index) {
    F->TreeView1->SetSelected(F->TreeView1->Items()[Index]);
    PumpEvents(30);
  }
  void ExpectTexts(const std::string& Prefix) {
    for (const KeyRow& r : kKeyRows)
      EXPECT_EQ(TextOf(F->FindComponent(r.Component), r.What), Prefix + r.Key) << r.Component;
    EXPECT_EQ(ConfigSetup->NoEntryText, Prefix + "Msg-Kein Eintrag in config.txt");
    EXPECT_EQ(ConfigSetup->DefaultText, Prefix + "Standard");
    EXPECT_EQ(F->ActionLanguageDE->Caption(), "Deutsch");
    EXPECT_EQ(F->ActionLanguageEN->Caption(), "English");
    EXPECT_EQ(F->SpeedButton10->Caption(), "Deutsch");
    EXPECT_EQ(F->SpeedButton11->Caption(), "English");
  }
  // One message that the file could not be read, and the language in force as before the switch:
  // German texts, marks, tree and the page on show.
  void ExpectNotReadAndGermanKept(const std::vector<SeenDialog>& Seen, const std::string& File,
                                  const std::string& Reason, int Node, const std::string& Page);

  TempFolder FFolder{"vandrel-language"};
  std::string FDir, FFile;
  std::vector<std::string> FProps;
};

TEST_F(LanguageSwitchTest, SwitchAppliesEveryTextAndRebuildsTheTree) {
  UseFile(TestLanguageFile(FProps));
  F->ActionLanguageDEExecute(nullptr);
  PumpEvents(30);
  ExpectTexts("DE:");
  EXPECT_EQ(StoredDefault(), "DE");
  EXPECT_EQ(Panel("cpGPUMem")->GetTitle(), "DE:gpu_mem");
  EXPECT_EQ(Panel("cpDtparamI2CARM")->GetTitle(), "DE:dtparam-i2c");

  UserSets("gpu_mem", "128");  // a change not yet written into the text
  F->ActionLanguageENExecute(nullptr);
  EXPECT_EQ(Translator->Language(), "EN");
  EXPECT_EQ(StoredDefault(), "EN");
  ExpectTexts("EN:");
  EXPECT_EQ(PanelOf("gpu_mem")->Value(), "128");  // a setting page on show keeps the change

  // The tree: two roots, "Einstellungen" open with its ten children, the third node selected.
  TTreeNodes& nodes = F->TreeView1->Items();
  ASSERT_EQ(nodes.Count(), 18);
  int roots = 0;
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(nodes[i]->Text(), std::string("EN:") + kTreeKeys[i]) << i;
    if (!nodes[i]->Parent()) ++roots;
    if (i != 1) {
      EXPECT_FALSE(nodes[i]->Expanded()) << kTreeKeys[i];
    }
  }
  EXPECT_EQ(roots, 2);
  EXPECT_TRUE(nodes[1]->Expanded());
  EXPECT_EQ(nodes[1]->Count(), 10);
  const int parents[18] = {-1, -1, 1, 1, 3, 1, 1, 1, 1, 8, 8, 10, 10, 1, 1, 14, 1, 1};
  for (int i = 0; i < 18; ++i)
    EXPECT_EQ(nodes[i]->Parent() ? nodes[i]->Parent()->AbsoluteIndex() : -1, parents[i]) << kTreeKeys[i];
  ASSERT_NE(F->TreeView1->Selected(), nullptr);
  EXPECT_EQ(F->TreeView1->Selected()->AbsoluteIndex(), 2);
  EXPECT_EQ(ActiveCaption(), "Boot");

  // The info lines take the new language at once; the deferred report shows the page once more.
  const std::string noEntryDE = "DE:Msg-Kein Eintrag in config.txt";
  const std::string noEntryEN = "EN:Msg-Kein Eintrag in config.txt";
  EXPECT_EQ(LabelTexts(Panel("cpStartX")).count(noEntryEN), 1u);
  EXPECT_EQ(LabelTexts(Panel("cpStartX")).count(noEntryDE), 0u);
  F->PageControl1->SetActivePage(F->TabSheetEmpty);
  PumpEvents(30);
  EXPECT_EQ(ActiveCaption(), "Boot");
  EXPECT_EQ(LabelTexts(Panel("cpStartX")).count(noEntryEN), 1u);
  EXPECT_EQ(PanelOf("gpu_mem")->Value(), "128");
  EXPECT_EQ(LabelTexts(Panel("cpStartX")).count(noEntryDE), 0u);
}

TEST_F(LanguageSwitchTest, PanelTitlesComeFromTheFileWhereItHasThem) {
  UseFile(TestLanguageFile(FProps));
  F->ActionLanguageDEExecute(nullptr);
  F->ActionLanguageENExecute(nullptr);
  PumpEvents(30);
  for (TConfigPanel* p : F->ConfigPanels()) {
    const std::string& prop = p->Prop();
    if (prop.find('=') != std::string::npos || prop == "gpu_mem") continue;
    EXPECT_EQ(p->GetTitle(), "EN:" + prop);
    EXPECT_EQ(p->GetComment(), "EN:" + prop + " comment");
  }
  // No English text: the German one stays, and comes back after a switch back.
  EXPECT_EQ(PanelOf("gpu_mem")->GetTitle(), "DE:gpu_mem");
  EXPECT_EQ(PanelOf("gpu_mem")->GetComment(), "DE:gpu_mem comment");
  // The device-tree panels are always set, an empty text included.
  EXPECT_EQ(Panel("cpDtparamI2CARM")->GetTitle(), "");
  EXPECT_EQ(Panel("cpDtparamI2CARM")->GetComment(), "");
  EXPECT_EQ(Panel("cpDtparamI2S")->GetTitle(), "EN:dtparam-i2s");
  EXPECT_EQ(Panel("cpDtparamSPI")->GetComment(), "EN:dtparam-spi comment");
  EXPECT_EQ(Panel("cpDtparamAudio")->GetTitle(), "EN:dtparam-audio");

  // The file is read afresh at every switch, also to the language already in force.
  UseFile(TestLanguageFile(FProps, "EN", "DE2:"));
  F->ActionLanguageDEExecute(nullptr);
  F->ActionLanguageDEExecute(nullptr);
  EXPECT_EQ(F->MenuItem1->Caption(), "DE2:Datei");
  EXPECT_EQ(PanelOf("gpu_mem")->GetTitle(), "DE2:gpu_mem");
  EXPECT_EQ(Panel("cpDtparamI2CARM")->GetTitle(), "DE2:dtparam-i2c");
  EXPECT_EQ(StoredDefault(), "DE");
}

TMenuItem* LanguageEntry(TMainForm* F, const std::string& Language) {
  auto* item = dynamic_cast<TMenuItem*>(F->FindComponent(Language == "DE" ? "MenuItem14" : "MenuItem15"));
  EXPECT_NE(item, nullptr);
  return item;
}

// The marks as GTK draws them, beside what the components say.
void ExpectMarks(TMainForm* F, const std::string& Language, const std::string& Where) {
  const bool de = Language == "DE", en = Language == "EN";
  EXPECT_EQ(Translator->Language(), Language) << Where;
  EXPECT_EQ(F->ActionLanguageDE->Checked(), de) << Where;
  EXPECT_EQ(F->ActionLanguageEN->Checked(), en) << Where;
  const std::pair<TMenuItem*, bool> items[] = {{LanguageEntry(F, "DE"), de}, {LanguageEntry(F, "EN"), en}};
  for (const auto& [item, on] : items) {
    ASSERT_TRUE(item->Widget() && GTK_IS_CHECK_MENU_ITEM(item->Widget()->gobj())) << item->Name();
    EXPECT_EQ(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item->Widget()->gobj())), on) << item->Name() << ", " << Where;
  }
  const std::pair<TSpeedButton*, bool> buttons[] = {{F->SpeedButton10, de}, {F->SpeedButton11, en}};
  for (const auto& [button, down] : buttons) {
    EXPECT_EQ(button->Down(), down) << button->Name() << ", " << Where;
    EXPECT_EQ(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button->EnsureWidget()->gobj())), down) << button->Name() << ", " << Where;
  }
}

void LanguageSwitchTest::ExpectNotReadAndGermanKept(const std::vector<SeenDialog>& Seen, const std::string& File,
                                                    const std::string& Reason, int Node, const std::string& Page) {
  ASSERT_EQ(Seen.size(), 1u);
  EXPECT_EQ(Seen[0].Title, "DE:Sprache nicht gelesen");
  EXPECT_EQ(Seen[0].Message, "DE:Msg-Sprache nicht gelesen\n" + File + "\n" + Reason);
  EXPECT_EQ(Seen[0].Type, GTK_MESSAGE_WARNING);
  EXPECT_EQ(Seen[0].Buttons.size(), 1u);
  ExpectTexts("DE:");
  ExpectMarks(F, "DE", "after the failed read");
  EXPECT_EQ(F->TreeView1->Items()[Node]->Text(), "DE:" + Page);
  EXPECT_EQ(ActiveCaption(), Page);
  EXPECT_EQ(Panel("cpDtparamSPI")->GetTitle(), "DE:dtparam-spi");
}

// Chooses the language as the user does: a tool button, or an entry of the language menu.
void Choose(TMainForm* F, bool Button, const std::string& Language) {
  if (Button)
    (Language == "DE" ? F->SpeedButton10 : F->SpeedButton11)->Click();
  else
    gtk_menu_item_activate(GTK_MENU_ITEM(LanguageEntry(F, Language)->Widget()->gobj()));
  PumpEvents(30);
}

TEST_F(LanguageSwitchTest, MarksShowTheLanguageInForceWhicheverWayItCame) {
  UseFile(TestLanguageFile(FProps));
  ExpectMarks(F, "DE", "at start-up");
  struct Step { bool Button; const char* Chosen; };
  const Step steps[] = {{false, "EN"}, {false, "DE"}, {true, "EN"}, {false, "DE"}, {false, "EN"}, {true, "DE"}, {true, "DE"}};
  for (const Step& s : steps) {
    Choose(F, s.Button, s.Chosen);
    ExpectMarks(F, s.Chosen, std::string(s.Button ? "button " : "menu ") + s.Chosen);
    EXPECT_EQ(F->MenuItem1->Caption(), std::string(s.Chosen) + ":Datei");
  }
  // A language the file does not offer: the one in force keeps its marks.
  std::string onlyGerman = TestLanguageFile(FProps);
  onlyGerman.replace(onlyGerman.find("Count=2"), 7, "Count=1");
  UseFile(onlyGerman);
  Translator->LoadLanguages();  // as start-up reads them
  for (bool button : {true, false}) {
    Choose(F, button, "EN");
    ExpectMarks(F, "DE", button ? "button EN not offered" : "menu EN not offered");
  }
}

std::set<std::string> ButtonsOf(const SeenDialog& D) { return {D.Buttons.begin(), D.Buttons.end()}; }

TEST_F(LanguageSwitchTest, ASwitchTheFileCannotKeepAppliesInFullAndSaysSoOnce) {
  WriteFile(FDir + "/lclstrconsts.de.po", ReadFile(ExecutableDirectory() + "lclstrconsts.de.po"));
  UseFile(TestLanguageFile(FProps));
  F->ActionLanguageDEExecute(nullptr);
  PumpEvents(30);
  ASSERT_EQ(ToolkitStrings::Text("&Yes"), "&Ja");
  const std::string before = ReadFile(FFile);
  // Only root may write it, as for an installed copy.
  ASSERT_EQ(chmod(FFile.c_str(), 0444), 0);
  ASSERT_EQ(chmod(FDir.c_str(), 0755), 0);
  {
    DialogAnswerer answers;
    {
      TWithoutRights rights;
      Choose(F, true, "EN");
    }
    ASSERT_EQ(answers.Seen().size(), 1u);
    const SeenDialog& d = answers.Seen()[0];
    EXPECT_EQ(d.Title, "EN:Sprache nicht gespeichert");
    EXPECT_EQ(d.Message, "EN:Msg-Sprache nicht gespeichert\n" + FFile + "\n" + std::strerror(EACCES));
    EXPECT_EQ(d.Type, GTK_MESSAGE_WARNING);
  }
  // Everything is in the new language: texts, tree, marks, and the toolkit's own texts.
  ExpectTexts("EN:");
  EXPECT_EQ(F->TreeView1->Items()[2]->Text(), "EN:Boot");
  EXPECT_EQ(ActiveCaption(), "Boot");
  EXPECT_EQ(Panel("cpDtparamSPI")->GetTitle(), "EN:dtparam-spi");
  ExpectMarks(F, "EN", "after the failed store");
  EXPECT_EQ(ReadFile(FFile), before);
  {
    DialogAnswerer answers;
    MessageDlg("?", "?", mtConfirmation, mbYes | mbNo | mbCancel);
    F->OpenDialog1->Execute();
    F->SaveDialog1->Execute();
    ASSERT_EQ(answers.Seen().size(), 3u);
    EXPECT_EQ(ButtonsOf(answers.Seen()[0]), (std::set<std::string>{"Yes", "No", "Cancel"}));
    EXPECT_EQ(ButtonsOf(answers.Seen()[1]), (std::set<std::string>{"Cancel", "Open"}));
    EXPECT_EQ(ButtonsOf(answers.Seen()[2]), (std::set<std::string>{"Cancel", "Save"}));
  }
  // Back to the stored language: nothing to tell. Away from it again: told already.
  {
    DialogAnswerer answers;
    {
      TWithoutRights rights;
      Choose(F, false, "DE");
    }
    ExpectMarks(F, "DE", "back to the stored language");
    EXPECT_EQ(ToolkitStrings::Text("&Yes"), "&Ja");
    F->OpenDialog1->Execute();
    {
      TWithoutRights rights;
      Choose(F, false, "EN");
    }
    ExpectTexts("EN:");
    ExpectMarks(F, "EN", "the second failed store");
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(ButtonsOf(answers.Seen()[0]), (std::set<std::string>{"Abbrechen", "\xC3\x96" "ffnen"}));
  }
  EXPECT_EQ(ReadFile(FFile), before);
}

// The new file is in place but its folder could not be flushed: the language is stored, and the
// message says so rather than that it is not.
TEST_F(LanguageSwitchTest, AStoreWhoseFolderCannotBeFlushedIsToldAsStored) {
  UseFile(TestLanguageFile(FProps));
  F->ActionLanguageDEExecute(nullptr);
  PumpEvents(30);
  static const TFileCalls real = FileCalls;
  FileCalls.Open = [](const char* P, int Flags) { return Flags & O_DIRECTORY ? (errno = EIO, -1) : real.Open(P, Flags); };
  std::vector<SeenDialog> seen;
  {
    DialogAnswerer answers;
    Choose(F, true, "EN");
    FileCalls = real;
    seen = answers.Seen();
  }
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Title, "EN:Sprache gespeichert");
  EXPECT_EQ(seen[0].Message, "EN:Msg-Sprache nicht sicher gespeichert\n" + FFile + "\n" + FDir + "\n" + std::strerror(EIO));
  EXPECT_EQ(StoredDefault(), "EN");
  ExpectMarks(F, "EN", "after the store");
}

// A language file that cannot be read (root's, granting others nothing; a folder) is named with its
// reason in one message, and the language in force stays whole: texts, tree, page and marks.
TEST_F(LanguageSwitchTest, AFileThatCannotBeReadLeavesTheLanguageInForceWhole) {
  UseFile(TestLanguageFile(FProps));
  F->ActionLanguageDEExecute(nullptr);
  PumpEvents(30);
  const std::string before = ReadFile(FFile), folder = FDir + "/folder.conf";
  ASSERT_EQ(chmod(FFile.c_str(), geteuid() == 0 ? 0600 : 0), 0);
  ASSERT_EQ(chmod(FDir.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  struct Case { std::string File; bool OtherUser, Button; int Error; };
  const Case cases[] = {{FFile, true, true, EACCES}, {folder, false, false, EISDIR}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    Translator->SetFilename(c.File);
    DialogAnswerer answers;
    {
      std::optional<TWithoutRights> rights;
      if (c.OtherUser) rights.emplace();
      Choose(F, c.Button, "EN");
    }
    ExpectNotReadAndGermanKept(answers.Seen(), c.File, std::strerror(c.Error), 2, "Boot");
  }
  EXPECT_EQ(ReadFile(FFile), before);
  // Readable again, the switch goes through.
  Translator->SetFilename(FFile);
  Choose(F, true, "EN");
  ExpectTexts("EN:");
  ExpectMarks(F, "EN", "once the file can be read");
}

TEST_F(LanguageSwitchTest, NodeTextHeldByAnEarlierKeyLeadsToThatKeysPage) {
  UseFile(TestLanguageFile(FProps));
  F->ActionLanguageDEExecute(nullptr);
  PumpEvents(30);
  Select(12);  // "DE:HDMI Display" is found under its own key, which names no page
  EXPECT_EQ(ActiveCaption(), "leer");
  Select(9);
  EXPECT_EQ(ActiveCaption(), "SDTV");

  F->ActionLanguageENExecute(nullptr);
  PumpEvents(30);
  Select(12);  // "EN:HDMI Display" is found first under "Display"
  EXPECT_EQ(ActiveCaption(), "Display");
  Select(1);
  EXPECT_EQ(ActiveCaption(), "leer");
}

TEST_F(LanguageSwitchTest, ShippedFileLeadsEveryNodeToItsPage) {
  std::ifstream shipped(ExecutableDirectory() + "language.conf", std::ios::binary);
  ASSERT_TRUE(shipped.good());
  std::stringstream content;
  content << shipped.rdbuf();
  UseFile(content.str());

  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "EN" : "DE");
    english ? F->ActionLanguageENExecute(nullptr) : F->ActionLanguageDEExecute(nullptr);
    PumpEvents(30);
    EXPECT_EQ(ActiveCaption(), "Boot");
    for (int i = 0; i < 18; ++i) {
      const std::string text = F->TreeView1->Items()[i]->Text();
      EXPECT_FALSE(text.empty()) << kTreeKeys[i];
      EXPECT_EQ(Translator->GetKey(text), i == 12 ? std::string("Display") : kTreeKeys[i]) << text;
    }
    Select(12);
    EXPECT_EQ(ActiveCaption(), "Display");

    // The display panels are written with the page the node leads to.
    SetText({"# display", "overscan_left=4"});
    F->ReadPanelsFromText();
    UserSets(Panel("cpOverscanLeft"), "16");
    UserSets(Panel("cpDisplayRotate"), "2");
    F->WritePanelsToText();
    EXPECT_TRUE(HasLine(Text(), "overscan_left=16"));
    EXPECT_TRUE(HasLine(Text(), "display_rotate=2"));
  }
}

TEST_F(LanguageSwitchTest, MissingFileWarnsTwiceAndKeepsTheLoadedTexts) {
  UseFile(TestLanguageFile(FProps));
  F->ActionLanguageENExecute(nullptr);
  PumpEvents(30);
  Translator->SetFilename(FDir + "/missing.conf");
  {
    DialogAnswerer answers;
    F->ActionLanguageDEExecute(nullptr);
    PumpEvents(30);
    ASSERT_EQ(answers.Seen().size(), 2u);
    for (const SeenDialog& d : answers.Seen()) {
      EXPECT_EQ(d.Title, "DE:Achtung");
      EXPECT_EQ(d.Message, "DE:Sprachdatei nicht gefunden");
    }
  }
  EXPECT_EQ(Translator->Language(), "DE");
  ExpectTexts("DE:");
  EXPECT_EQ(ActiveCaption(), "Boot");
  EXPECT_EQ(StoredDefault(), "EN");  // the file we left behind is untouched
}

TEST_F(LanguageSwitchTest, ToolkitTextsFollowTheCatalogueBesideTheLanguageFile) {
  // Start-up found the German catalogue beside the program.
  ASSERT_TRUE(FileExists(ExecutableDirectory() + "lclstrconsts.de.po"));
  EXPECT_EQ(ToolkitStrings::Text("&Yes"), "&Ja");

  // No English catalogue: the toolkit's own English texts come back.
  UseFile(TestLanguageFile(FProps));
  F->ActionLanguageENExecute(nullptr);
  EXPECT_EQ(ToolkitStrings::Text("&Yes"), "&Yes");
  EXPECT_EQ(ToolkitStrings::Text("Cancel"), "Cancel");

  // The catalogue's name carries the language in lower case; untranslated entries keep their original.
  const std::string po = FDir + "/lclstrconsts.en.po";
  WriteFile(po, "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                "msgid \"&Yes\"\nmsgstr \"&Yep\"\n\nmsgid \"&No\"\nmsgstr \"\"\n");
  WriteFile(FDir + "/lclstrconsts.de.po", ReadFile(ExecutableDirectory() + "lclstrconsts.de.po"));
  F->ActionLanguageDEExecute(nullptr);
  EXPECT_EQ(ToolkitStrings::Text("&No"), "&Nein");
  F->ActionLanguageENExecute(nullptr);
  EXPECT_EQ(ToolkitStrings::Text("&Yes"), "&Yep");
  EXPECT_EQ(ToolkitStrings::Text("&No"), "&No");
  std::remove(po.c_str());
  std::remove((FDir + "/lclstrconsts.de.po").c_str());
  RestoreToolkitStrings();
}

// The file cannot be read again to store the choice, after its texts were read: one message names the
// file and its reason in the language in force, which stays whole: texts, tree, page and marks.
TEST_F(LanguageSwitchTest, AFileUnreadableWhenTheChoiceIsStoredLeavesTheLanguageInForceWhole) {
  const std::string reason = "Grund-Keine Berechtigung";
  UseFile(TestLanguageFile(FProps) + reason + "-DE=DE:" + reason + "\n" + reason + "-EN=EN:" + reason + "\n");
  F->ActionLanguageDEExecute(nullptr);
  PumpEvents(30);
  Select(5);
  ASSERT_EQ(ActiveCaption(), "Speicher");
  const std::string before = ReadFile(FFile);
  std::vector<SeenDialog> seen;
  {
    FileFaults faults;
    faults.SetFault([this](const FileCall& C) { return C.Name == "open" && C.Path == FFile ? EACCES : 0; });
    DialogAnswerer answers;
    Choose(F, true, "EN");
    seen = answers.Seen();
  }
  ExpectNotReadAndGermanKept(seen, FFile, "DE:" + reason, 5, "Speicher");
  EXPECT_EQ(ReadFile(FFile), before);
  // Readable again, the switch goes through and is stored.
  Choose(F, true, "EN");
  ExpectTexts("EN:");
  ExpectMarks(F, "EN", "once the file can be read");
  EXPECT_EQ(StoredDefault(), "EN");
}
