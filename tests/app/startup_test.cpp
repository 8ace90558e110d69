// Start-up: the stored language, the command-line file, a missing language file, and the about box.
#include <glib.h>
#include <gtkmm.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include "childprocess.h"
#include "keys.h"
#include "programwindow.h"
#include "timelimit.h"
#include "urlrecorder.h"
#include "TActionList.h"
#include "TButton.h"
#include "TCheckBox.h"
#include "TComboBox.h"
#include "TImage.h"
#include "TIniFile.h"
#include "TLabel.h"
#include "TMenus.h"
#include "TPageControl.h"
#include "TScreen.h"
#include "TSpeedButton.h"
#include "TTreeView.h"
#include "about.h"
#include "catalogue.h"
#include "websites.h"
#include "mainform_fixture.h"
#include "testfiles.h"

namespace {
bool Exists(const std::string& Path) {
  struct stat st;
  return lstat(Path.c_str(), &st) == 0;
}

// A language file offering DE, EN and FR, with texts such as "EN:Datei" for DE and EN and none for FR.
std::string LanguageFile(const std::string& Default) {
  std::ostringstream f;
  f << "[Languages]\nCount=3\nLanguage1=DE\nLanguage2=EN\nLanguage3=FR\nDefault=" << Default
    << "\n\n[Translations]\n";
  for (const char* k : {"Editor", "Einstellungen", "Boot", "Hardware", "Kamera", "Speicher", "USB", "Audio", "Video",
                        "SDTV", "HDMI", "HDMI Weitere", "HDMI Display", "Codecs", "Overclocking", "Overvoltage",
                        "Warnungen", "Verschiedene", "Datei", "Msg-Keine Einstellungen", "neue_config.txt",
                        "Msg-Kein Eintrag in config.txt", "gpu_mem", "dtparam-i2c"})
    for (const char* lang : {"DE", "EN"}) f << k << "-" << lang << "=" << lang << ":" << k << "\n";
  return f.str();
}

// Runs Then once from the loop after W has been mapped; a modal window is mapped before its own
// loop runs, and Then runs in that loop.
void WhenMapped(Gtk::Window& W, std::function<void()> Then) {
  auto mapped = std::make_shared<sigc::connection>();
  *mapped = W.signal_map().connect([mapped, Then] {
    Glib::signal_idle().connect([Then] {
      Then();
      return false;
    });
    mapped->disconnect();
  });
}

std::string ProjectVersion() {
  const std::string cmake = ReadFile(std::string(VANDREL_SOURCE_DIR) + "/CMakeLists.txt");
  const std::string mark = "project(Vandrel VERSION ";
  size_t at = cmake.find(mark);
  if (at == std::string::npos) return "?";
  at += mark.size();
  return cmake.substr(at, cmake.find_first_not_of("0123456789.", at) - at);
}

}  // namespace

// Creates the main window itself, after the test has arranged the language file beside the test
// program and the command line; the shipped language file is put back afterwards.
class StartupTest : public MainFormTest {
protected:
  void SetUp() override {
    FConf = ExecutableDirectory() + "language.conf";
    FSaved = FConf + ".startup-test-saved";
    if (Exists(FSaved)) std::rename(FSaved.c_str(), FConf.c_str());  // left by an aborted run
    ASSERT_TRUE(Exists(FConf));
    WriteFile(FSaved, ReadFile(FConf));
    FDir = FFolder.Path();
    ASSERT_FALSE(FDir.empty());
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    FCwd = cwd;
    ASSERT_EQ(chdir(FDir.c_str()), 0);
  }
  void TearDown() override {
    MainFormTest::TearDown();
    std::rename(FSaved.c_str(), FConf.c_str());
    EXPECT_EQ(chdir(FCwd.c_str()), 0);
  }

  // As the program entry does, with the given command-line arguments.
  void Start(std::vector<std::string> Args = {}, TApplication::TExceptionEvent OnError = nullptr) {
    Args.insert(Args.begin(), "vandrel");
    std::vector<char*> argv;
    for (std::string& a : Args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(Args.size());
    char** argvp = argv.data();
    StartProgram(argc, argvp, OnError);
    TakeWindow();
  }
  std::string ActiveCaption() const {
    return F->PageControl1->ActivePage() ? F->PageControl1->ActivePage()->Caption() : "(none)";
  }

  TempFolder FFolder{"vandrel-startup"};
  std::string FConf, FSaved, FDir, FCwd;
};

TEST_F(StartupTest, StoredLanguagePutsItsButtonDown) {
  struct Case { std::string Default; bool German, English; std::string Prefix; std::string Page; };
  // A stored language without texts of its own marks neither of the two.
  const Case cases[] = {{"DE", true, false, "DE:", "Boot"}, {"EN", false, true, "EN:", "Boot"}, {"FR", false, false, "", "leer"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("Default=" + c.Default);
    WriteFile(FConf, LanguageFile(c.Default));
    Start();
    EXPECT_EQ(Translator->Language(), c.Default);
    EXPECT_EQ(F->SpeedButton10->Down(), c.German);
    EXPECT_EQ(F->SpeedButton11->Down(), c.English);
    EXPECT_EQ(F->ActionLanguageDE->Checked(), c.German);
    EXPECT_EQ(F->ActionLanguageEN->Checked(), c.English);
    EXPECT_EQ(F->MenuItem1->Caption(), c.Prefix.empty() ? "" : c.Prefix + "Datei");
    EXPECT_EQ(F->TreeView1->Items()[2]->Text(), c.Prefix.empty() ? "" : c.Prefix + "Boot");
    EXPECT_EQ(F->Caption(), "Vandrel - " + (c.Prefix.empty() ? "" : c.Prefix + "neue_config.txt"));
    EXPECT_EQ(ActiveCaption(), c.Page);
    EXPECT_TRUE(Text().empty());
    EXPECT_EQ(ReadFile(FConf), LanguageFile(c.Default));  // start-up only reads the file
    MainFormTest::TearDown();
  }
}

TEST_F(StartupTest, SwitchToALanguageTheFileDoesNotOfferKeepsTheLanguage) {
  std::string onlyGerman = LanguageFile("DE");
  onlyGerman.replace(onlyGerman.find("Count=3"), 7, "Count=1");
  WriteFile(FConf, onlyGerman);
  Start();
  F->ActionLanguageENExecute(nullptr);
  WaitHandled("the window to handle the switch");
  EXPECT_EQ(Translator->Language(), "DE");
  EXPECT_EQ(TIniFile(FConf).ReadString("Languages", "Default", "?"), "DE");
  EXPECT_EQ(F->MenuItem1->Caption(), "DE:Datei");
  EXPECT_EQ(ActiveCaption(), "Boot");
}

TEST_F(StartupTest, MissingLanguageFileWarnsThreeTimesAndLeavesTextsEmpty) {
  ASSERT_EQ(std::remove(FConf.c_str()), 0);
  {
    DialogAnswerer answers;
    Start();  // each warning is answered before the start goes on
    WaitHandled("the window to handle its start");  // and none comes later
    EXPECT_EQ(answers.Seen().size(), 3u);
  }
  EXPECT_EQ(Translator->Language(), "DE");
  EXPECT_TRUE(F->SpeedButton10->Down());
  EXPECT_FALSE(F->SpeedButton11->Down());
  EXPECT_EQ(F->Caption(), "Vandrel - ");
  EXPECT_EQ(F->MenuItem1->Caption(), "");
  EXPECT_EQ(F->ActionNewConfig->Caption(), "");
  EXPECT_EQ(F->Label30->Caption(), "");
  EXPECT_EQ(ActiveCaption(), "leer");
  ASSERT_EQ(F->TreeView1->Items().Count(), 18);
  for (int i = 0; i < 18; ++i) EXPECT_EQ(F->TreeView1->Items()[i]->Text(), "");

  // The panels keep their layout titles, but for the device-tree ones.
  const std::vector<TPanelLayout>& rows = PanelCatalogue();
  std::vector<TConfigPanel*> panels = F->ConfigPanels();
  ASSERT_EQ(panels.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    bool dtparam = std::string(rows[i].Prop).rfind("dtparam=", 0) == 0;
    EXPECT_EQ(panels[i]->GetTitle(), dtparam ? "" : rows[i].Title) << rows[i].Name;
    EXPECT_EQ(panels[i]->GetComment(), dtparam || !rows[i].Comment ? "" : rows[i].Comment) << rows[i].Name;
  }

  // No node leads to a page, so nothing is written.
  UserSets("gpu_mem", "128");
  F->WritePanelsToText();
  EXPECT_TRUE(Text().empty());
}

TEST_F(StartupTest, OpensTheFirstArgumentWhenItNamesAPath) {
  WriteFile(FConf, LanguageFile("DE"));
  WriteFile(FDir + "/my.txt", "gpu_mem=128\nstart_x=1\n");
  WriteFile(FDir + "/?", "gpu_mem=256\n");
  struct Case { std::vector<std::string> Args; bool Loaded; };
  const Case cases[] = {
      {{"my.txt"}, true},
      {{"my.txt", "other.txt"}, true},
      {{"missing.txt", "my.txt"}, false},
      {{"?"}, false},  // names a new text, even with such a file at hand
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args.front());
    Start(c.Args);
    if (c.Loaded) {
      EXPECT_EQ(F->Caption(), "Vandrel - " + c.Args.front());
      EXPECT_EQ(F->FileName(), c.Args.front());
      EXPECT_EQ(Text(), (std::vector<std::string>{"gpu_mem=128", "start_x=1"}));
      EXPECT_EQ(PanelOf("gpu_mem")->Value(), "128");
      EXPECT_EQ(ActiveCaption(), "Boot");
      EXPECT_EQ(PanelOf("start_x")->Value(), "1");
    } else {
      EXPECT_EQ(F->Caption(), "Vandrel - DE:neue_config.txt");
      EXPECT_TRUE(Text().empty());
      EXPECT_EQ(PanelOf("gpu_mem")->Value(), "64");
    }
    MainFormTest::TearDown();
  }
}

TEST_F(StartupTest, ArgumentFileIsSavedBackWithoutADialog) {
  WriteFile(FConf, LanguageFile("DE"));
  WriteFile(FDir + "/my.txt", "gpu_mem=128\n");
  Start({"my.txt"});
  UserSets("gpu_mem", "96");
  {
    DialogAnswerer answers;
    F->ActionSaveConfigExecute(nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(FDir + "/my.txt") == "gpu_mem=96\n"; }, kPatience))
        << "waited for the file to be saved";
    WaitHandled("the window to handle the save");
    EXPECT_TRUE(answers.Seen().empty());
  }
  EXPECT_EQ(ReadFile(FDir + "/my.txt"), "gpu_mem=96\n");
  EXPECT_EQ(ReadFile(FDir + "/my.bak"), "gpu_mem=128\n");
}

TEST_F(StartupTest, ErrorOpeningTheArgumentIsReportedAndTheWindowStillComesUp) {
  WriteFile(FConf, LanguageFile("DE"));
  ASSERT_EQ(mkdir((FDir + "/sub").c_str(), 0700), 0);
  int reports = 0;
  Start({"sub"}, [&reports](TObject*, const std::exception&) { ++reports; });
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  ASSERT_NE(F, nullptr);
  EXPECT_EQ(Application->MainForm(), F);
  EXPECT_EQ(F->Caption(), "Vandrel - DE:neue_config.txt");
  EXPECT_TRUE(Text().empty());
}

// A folder, a pipe or a device named on the command line is refused with a message naming it, at
// once: the window comes up with the new empty text. Ending from that message ends the start.
TEST_F(StartupTest, AnArgumentThatIsNoRegularFileIsNamedAndTheNewTextComesUp) {
  WriteFile(FConf, ReadFile(FSaved));  // the shipped texts
  ASSERT_EQ(mkdir((FDir + "/sub").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo((FDir + "/pipe").c_str(), 0600), 0);
  struct Case { std::string Arg, Reason; int Answer; };
  const Case cases[] = {{"sub", "Grund-Ist ein Ordner", mrOK},
                        {"pipe", "Msg-Keine gewöhnliche Datei", mrOK},
                        {"/dev/zero", "Msg-Keine gewöhnliche Datei", mrOK},
                        {"pipe", "Msg-Keine gewöhnliche Datei", mrAbort}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arg + (c.Answer == mrAbort ? ", ended" : ""));
    {
      DialogAnswerer answers({c.Answer});
      TimeLimit limit(30);
      Start({c.Arg});
      ASSERT_EQ(answers.Seen().size(), 1u);
      const std::string reason = Translator->GetText(c.Reason).empty() ? c.Reason : Translator->GetText(c.Reason);
      EXPECT_EQ(answers.Seen()[0].Message,
                Translator->GetText("Msg-ÖffnenFehler") + "\n" + c.Arg + "\n" + reason);
      EXPECT_EQ(answers.Seen()[0].Type, GTK_MESSAGE_ERROR);
    }
    EXPECT_EQ(Screen->Cursor(), crDefault);
    ASSERT_EQ(Application->MainForm(), F);
    EXPECT_EQ(F->Caption(), "Vandrel - " + Translator->GetText("neue_config.txt"));
    EXPECT_TRUE(Text().empty());
    EXPECT_EQ(Application->Terminated(), c.Answer == mrAbort);
    MainFormTest::TearDown();
  }
}

// The real program started on a pipe or a device shows its report at once (instead of waiting for a
// writer or reading without end), and its window once the report is answered.
TEST_F(StartupTest, RealProgramOnAPipeOrADeviceReportsAndComesUp) {
  const std::string pipe = FDir + "/pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& arg : {pipe, std::string("/dev/zero")}) {
    SCOPED_TRACE(arg);
    // Within 2 GiB more than this test program's own address space (a sanitized build reserves much
    // of it at start), so that one reading without end cannot fill the machine's memory.
    unsigned long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    ASSERT_GT(pages, 0u);
    const unsigned long long cap = pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) + (2ull << 30);
    const pid_t pid = Spawn({"prlimit", "--as=" + std::to_string(cap), VANDREL_BINARY, arg}, "");
    ASSERT_GT(pid, 0);
    const std::string report = "xdotool search --sync --onlyvisible --pid " + std::to_string(pid) +
                               " --name '^Vandrel$' key --window %1 Return >/dev/null 2>&1";
    EXPECT_EQ(std::system(("timeout " + std::to_string(kPatience / 1000) + " " + report).c_str()), 0)
        << "waited for the report";
    ExpectWindowThenStop(pid, "^Vandrel - neue_config\\.txt$");
  }
}

TEST_F(StartupTest, AboutBoxShowsTitleVersionAndOpensThePageOfTheLanguage) {
  WriteFile(FConf, LanguageFile("DE"));
  OpenedURLs().clear();
  Start();
  Application->CreateForm(AboutForm);
  ASSERT_NE(AboutForm, nullptr);
  EXPECT_EQ(AboutForm->LabelVersion->Caption(), "Version " + ProjectVersion() + ".0");
  EXPECT_EQ(AboutForm->Label1->Caption(), "Vandrel");
  EXPECT_EQ(AboutForm->Caption(), "Info über...");
  EXPECT_EQ(AboutForm->Button1->Caption(), "Ok");
  EXPECT_TRUE(AboutForm->Image1->HasPicture());
  // Centred and scaled to the box with its proportions kept.
  EXPECT_TRUE(AboutForm->Image1->Center());
  EXPECT_TRUE(AboutForm->Image1->Proportional());
  EXPECT_TRUE(AboutForm->Image1->Stretch());
  EXPECT_FALSE(AboutForm->Visible());

  const std::string site = WebSites::Program;
  AboutForm->Label3Click(nullptr);
  F->ActionLanguageENExecute(nullptr);
  WaitHandled("the window to handle the switch to English");
  AboutForm->Label3Click(nullptr);
  F->ActionKestrowExecute(nullptr);
  F->ActionLanguageDEExecute(nullptr);
  WaitHandled("the window to handle the switch to German");
  AboutForm->Label3Click(nullptr);
  F->ActionKestrowExecute(nullptr);
  EXPECT_EQ(OpenedURLs(), (std::vector<std::string>{site + "/vandrel", site + "/vandrel-en", site + "/vandrel",
                                                    site + "/vandrel", site + "/vandrel"}));
  // Its texts do not follow the language.
  EXPECT_EQ(AboutForm->Caption(), "Info über...");
  EXPECT_EQ(AboutForm->Button1->Caption(), "Ok");
  EXPECT_EQ(AboutForm->LabelVersion->Caption(), "Version " + ProjectVersion() + ".0");

  // Shown modally by its action until the button closes it: pressed once its window is mapped.
  bool shown = false;
  {
    TimeLimit limit(kPatience / 1000);  // a box that never comes up fails instead of hanging
    WhenMapped(*AboutForm->GtkWindow(), [&] {
      shown = AboutForm->Visible();
      AboutForm->Button1Click(nullptr);
    });
    F->ActionAboutExecute(nullptr);
  }
  EXPECT_TRUE(shown);
  EXPECT_FALSE(AboutForm->Visible());
}

// Return and Escape each close the about box, as the keys reach its window from the keyboard.
TEST_F(StartupTest, ReturnAndEscapeCloseTheAboutBox) {
  WriteFile(FConf, LanguageFile("DE"));
  Start();
  Application->CreateForm(AboutForm);
  for (guint key : {GDK_KEY_Return, GDK_KEY_Escape}) {
    SCOPED_TRACE(gdk_keyval_name(key));
    // Pressed once the box is mapped. A key that does nothing leaves it open once the key has
    // been handled; the box is closed then, so that the test fails rather than hangs.
    bool shown = false, leftOpen = false;
    sigc::connection check;
    {
      TimeLimit limit(kPatience / 1000);
      WhenMapped(*AboutForm->GtkWindow(), [&] {
        shown = true;
        SendKey(*AboutForm->GtkWindow(), key);
        check = Glib::signal_idle().connect([&] {
          leftOpen = AboutForm->GtkWindow()->get_mapped();
          if (leftOpen) AboutForm->Close();
          return false;
        });
      });
      F->ActionAboutExecute(nullptr);
    }
    check.disconnect();  // not yet run when the box closed at once
    EXPECT_TRUE(shown);
    EXPECT_FALSE(leftOpen) << "the key left the box open";
    EXPECT_FALSE(AboutForm->Visible());
  }
}

// The real program, started from a link to a copy of it: it reads the language file beside the
// copy, not beside the link, and takes its argument as given.
TEST_F(StartupTest, RealProgramReadsTheLanguageFileBesideItsOwnExecutable) {
  const std::string bin = FDir + "/bin", link = FDir + "/link", work = FDir + "/work";
  for (const std::string& d : {bin, link, work}) ASSERT_EQ(mkdir(d.c_str(), 0700), 0);
  WriteFile(bin + "/vandrel", ReadFile(VANDREL_BINARY));
  ASSERT_EQ(chmod((bin + "/vandrel").c_str(), 0700), 0);
  WriteFile(bin + "/language.conf", LanguageFile("EN"));
  WriteFile(link + "/language.conf", LanguageFile("DE"));
  ASSERT_EQ(symlink((bin + "/vandrel").c_str(), (link + "/vandrel").c_str()), 0);
  WriteFile(work + "/my.txt", "gpu_mem=128\n");

  struct Case { std::vector<std::string> Args; std::string Title; };
  const Case cases[] = {{{}, "^Vandrel - EN:neue_config\\.txt$"}, {{"my.txt"}, "^Vandrel - my\\.txt$"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (chdir(work.c_str()) != 0) _exit(126);
      std::string exe = link + "/vandrel";
      std::vector<char*> argv{exe.data()};
      std::vector<std::string> args = c.Args;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(exe.c_str(), argv.data());
      _exit(127);
    }
    ExpectWindowThenStop(pid, c.Title);
  }
  EXPECT_EQ(ReadFile(bin + "/language.conf"), LanguageFile("EN"));
}

// The setting pages not on screen at start-up have made no widgets; a page shown later shows on its
// widgets what the program put into its panels while it was not on screen.
TEST_F(StartupTest, SettingPagesMakeTheirWidgetsWhenFirstShownWithThePanelsValues) {
  Start();
  TTabSheet* shown = F->PageControl1->ActivePage();
  ASSERT_NE(shown, nullptr);
  int onShown = 0, elsewhere = 0, waiting = 0;
  for (TConfigPanel* p : F->ConfigPanels()) {
    TControl* c = p;
    while (c->Parent() && !c->Is<TTabSheet>()) c = c->Parent();
    if (c == shown) {
      ++onShown;
      EXPECT_NE(p->MadeWidget(), nullptr) << p->Prop();
    } else {
      ++elsewhere;
      waiting += p->MadeWidget() == nullptr;
    }
  }
  EXPECT_GT(onShown, 0);
  EXPECT_GT(elsewhere, 50);
  EXPECT_EQ(waiting, elsewhere);

  F->Show();
  ASSERT_TRUE(WaitUntilStill(*F->GtkWindow(), kPatience)) << "waited for the window to stand on screen";
  F->ShowPage(F->TabSheetEditor->Caption());
  SetText({"hdmi_group=2", "hdmi_drive=2", "hdmi_safe=1", "config_hdmi_boost=7"});
  TControl* page = Panel("cpHdmiGroup");
  while (page->Parent() && !page->Is<TTabSheet>()) page = page->Parent();
  F->ShowPage(static_cast<TTabSheet*>(page)->Caption());
  ASSERT_EQ(F->PageControl1->ActivePage(), page);
  ASSERT_TRUE(WaitUntil([&] { return page->MadeWidget() && page->MadeWidget()->get_mapped(); }, kPatience))
      << "waited for the page to be mapped";
  WaitHandled("the page to be laid out");
  int checks = 0, combos = 0, labels = 0;
  for (const char* name : {"cpHdmiSafe", "cpHdmiDrive", "cpHdmiGroup", "cpConfigHdmiBoost"}) {
    SCOPED_TRACE(name);
    TConfigPanel* p = Panel(name);
    ASSERT_NE(p->MadeWidget(), nullptr);
    EXPECT_TRUE(p->MadeWidget()->get_mapped());
    for (int i = 0; i < p->ControlCount(); ++i) {
      TControl* c = p->Controls(i);
      if (!c->Visible()) continue;
      if (auto* b = dynamic_cast<TCheckBox*>(c)) {
        EXPECT_TRUE(b->Checked());
        EXPECT_TRUE(static_cast<Gtk::CheckButton*>(b->MadeWidget())->get_active());
        ++checks;
      } else if (auto* cb = dynamic_cast<TComboBox*>(c)) {
        EXPECT_GE(cb->ItemIndex(), 0);
        EXPECT_EQ(static_cast<Gtk::ComboBox*>(cb->MadeWidget())->get_active_row_number(), cb->ItemIndex());
        ++combos;
      } else if (auto* l = dynamic_cast<TLabel*>(c)) {
        auto* text = static_cast<Gtk::Label*>(static_cast<Gtk::EventBox*>(l->MadeWidget())->get_child());
        EXPECT_EQ(text->get_text(), l->Caption());
        if (l->AutoSize()) {
          EXPECT_EQ(l->MadeWidget()->get_allocation().get_width(), l->Width());
        }
        ++labels;
      }
    }
  }
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(combos, 3);
  EXPECT_GE(labels, 8);
  EXPECT_EQ(Panel("cpHdmiGroup")->Value(), "2");
  // The other pages still wait.
  EXPECT_EQ(Panel("cpDisableL2Cache")->MadeWidget(), nullptr);
}
