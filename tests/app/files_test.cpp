#include <gtk/gtk.h>
#include <gtkmm.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <fstream>
#include <set>
#include <sstream>
#include "BackupFile.h"
#include "SysUtils.h"
#include "TActionList.h"
#include "TMenus.h"
#include "TPageControl.h"
#include "TScreen.h"
#include "TFileCalls.h"
#include "TTreeView.h"
#include "mainform_fixture.h"
#include "otheruser.h"
#include "testfiles.h"
#include "timelimit.h"
#include "tempfolder.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {
using Answerer = DialogAnswerer;

// The file calls with the faults a case chooses; InPlace tells that the new text has been renamed
// onto File, so that a fault can wait for the save's last steps.
struct SaveFaults {
  static inline const TFileCalls Real = FileCalls;
  static inline std::string File;
  static inline bool InPlace = false;
  // Each gives the error number a call fails with, or 0.
  static inline std::function<int(const std::string& From, const std::string& To)> Rename;
  static inline std::function<int(int Flags)> Open;
  static inline std::function<int()> MakeTemp, Read, Stat;

  static void Use(const std::string& F) {
    File = F;
    InPlace = false;
    TFileCalls c = Real;
    c.Rename = [](const char* A, const char* B) {
      if (int e = Rename ? Rename(A, B) : 0) return errno = e, -1;
      int r = Real.Rename(A, B);
      InPlace = InPlace || (r == 0 && File == B);
      return r;
    };
    c.Open = [](const char* P, int Flags) {
      if (int e = Open ? Open(Flags) : 0) return errno = e, -1;
      return Real.Open(P, Flags);
    };
    c.MakeTemp = [](char* T) {
      if (int e = MakeTemp ? MakeTemp() : 0) return errno = e, -1;
      return Real.MakeTemp(T);
    };
    c.Read = [](int Fd, void* B, size_t N) -> ssize_t {
      if (int e = Read ? Read() : 0) return errno = e, -1;
      return Real.Read(Fd, B, N);
    };
    c.Stat = [](const char* P, struct stat* S) {
      if (int e = Stat ? Stat() : 0) return errno = e, -1;
      return Real.Stat(P, S);
    };
    FileCalls = c;
  }
  static void End() {
    FileCalls = Real;
    Rename = nullptr;
    Open = nullptr;
    MakeTemp = Read = Stat = nullptr;
  }
};

// Everything the user sees of the document.
struct Document {
  Lines Text;
  std::string Name, Caption;
  std::vector<std::string> Values;
  bool operator==(const Document&) const = default;
};
}  // namespace

// The main window with a private directory for its files.
class FilesTest : public MainFormTest {
protected:
  void SetUp() override {
    MainFormTest::SetUp();
    Dir = FFolder.Path();
    ASSERT_FALSE(Dir.empty());
  }
  void TearDown() override {
    SaveFaults::End();
    MainFormTest::TearDown();
  }

  std::string Path(const std::string& Name) const { return Dir + "/" + Name; }
  std::string Make(const std::string& Name, const std::string& Data) {
    WriteFile(Path(Name), Data);
    return Path(Name);
  }
  std::string Tr(const std::string& Key) const { return Translator->GetText(Key); }

  // The user replaces line Index on the text page (an undoable edit of the editor's own).
  void TypeLine(int Index, const std::string& Text) {
    auto* scrolled = dynamic_cast<Gtk::ScrolledWindow*>(F->SynEdit1->EnsureWidget());
    auto buffer = dynamic_cast<Gtk::TextView*>(scrolled->get_child())->get_buffer();
    auto start = buffer->get_iter_at_line(Index), end = start;
    if (!end.ends_line()) end.forward_to_line_end();
    buffer->begin_user_action();
    auto at = buffer->erase(start, end);
    buffer->insert(at, Text);
    buffer->end_user_action();
  }

  Document Snapshot() const {
    Document d{Text(), F->FileName(), F->Caption(), {}};
    for (TConfigPanel* p : F->ConfigPanels()) d.Values.push_back(p->Value());
    return d;
  }

  TempFolder FFolder{"vandrel-files"};
  std::string Dir;
};

TEST_F(FilesTest, BackupNameReplacesTheExtensionOfTheFileName) {
  struct Row { std::string File, Backup; };
  const Row rows[] = {
      {"/boot/config.txt", "/boot/config.bak"}, {"a.b.txt", "a.b.bak"},           {"config", "config.bak"},
      {".config", ".config.bak"},               {"dir.d/config", "dir.d/config.bak"}, {"/x/.config", "/x/.config.bak"},
      {"./config", "./config.bak"},              {"dir/a.txt", "dir/a.bak"},
  };
  for (const Row& r : rows) EXPECT_EQ(BackupName(r.File), r.Backup) << r.File;
}

TEST_F(FilesTest, OpenChangeAPanelAndSaveWithABackup) {
  const std::string original = "gpu_mem=96\r\n# my comment\r\nhdmi_safe=1";  // CR LF, no final break
  std::string file = Make("config.txt", original);
  Make("config.bak", "an older backup\n");

  F->OpenConfig(file);
  EXPECT_EQ(F->FileName(), file);
  EXPECT_EQ(F->Caption(), "Vandrel - " + file);
  EXPECT_EQ(Text(), (Lines{"gpu_mem=96", "# my comment", "hdmi_safe=1"}));
  EXPECT_EQ(PanelOf("gpu_mem")->Value(), "96");

  // Pick the memory page in the tree, as the user does.
  TTreeNode* memory = nullptr;
  for (int i = 0; i < F->TreeView1->Items().Count(); ++i)
    if (F->TreeView1->Items()[i]->Text() == Tr("Speicher")) memory = F->TreeView1->Items()[i];
  ASSERT_NE(memory, nullptr);
  F->TreeView1->SetSelected(memory);
  PumpEvents(30);
  EXPECT_EQ(F->PageControl1->ActivePage()->Caption(), "Speicher");

  UserSets("gpu_mem", "128");
  F->ShowPage("Editor");
  EXPECT_EQ(F->PageControl1->ActivePage(), F->TabSheetEditor);
  EXPECT_EQ(Text(), (Lines{"gpu_mem=128", "# my comment", "hdmi_safe=1"}));

  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  {
    Answerer none;
    F->ActionSaveConfig->Execute();
    PumpEvents(30);
    EXPECT_TRUE(none.Seen().empty());
  }
  EXPECT_EQ(ReadFile(file), "gpu_mem=128\n# my comment\nhdmi_safe=1\n");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(ReadFile(Path("config.bak")), original);  // the older backup is replaced
  EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"config.txt", "config.bak"}));
  EXPECT_EQ(F->Caption(), "Vandrel - " + file);
  EXPECT_EQ(Screen->Cursor(), crDefault);

  // A second save from a setting page writes the panels first; the backup is the first save's result.
  F->ShowPage("Speicher");
  UserSets("gpu_mem", "64");  // its default: the line is commented out
  F->ActionSaveConfig->Execute();
  EXPECT_EQ(ReadFile(Path("config.bak")), "gpu_mem=128\n# my comment\nhdmi_safe=1\n");
  EXPECT_EQ(ReadFile(file), "# gpu_mem=128\n# my comment\nhdmi_safe=1\n");
  EXPECT_TRUE(F->ConfirmDiscard());  // everything reached the file
}

TEST_F(FilesTest, SaveOnANewTextAsksForANameAndSaveAsBacksUpTheChosenFile) {
  ASSERT_EQ(F->FileName(), Tr("neue_config.txt"));
  F->ShowPage("Speicher");
  UserSets("gpu_mem", "128");
  {
    Answerer cancel{{Gtk::RESPONSE_CANCEL}};
    F->ActionSaveConfig->Execute();
    ASSERT_EQ(cancel.Seen().size(), 1u);
  }
  EXPECT_EQ(F->FileName(), Tr("neue_config.txt"));
  EXPECT_EQ(FilesIn(Dir), std::set<std::string>{});

  const std::string chosen = Path("chosen.txt");
  {
    Answerer save{{Gtk::RESPONSE_OK, chosen}};
    F->ActionSaveConfig->Execute();
    ASSERT_EQ(save.Seen().size(), 1u);
  }
  EXPECT_EQ(F->FileName(), chosen);
  EXPECT_EQ(F->Caption(), "Vandrel - " + chosen);
  EXPECT_EQ(ReadFile(chosen), "gpu_mem=128\n");
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(static_cast<mode_t>(fs::status(chosen).permissions()), 0666 & ~mask);  // as any new file
  {
    Answerer none;  // a named file is saved without a dialog
    F->ActionSaveConfig->Execute();
    PumpEvents(30);
    EXPECT_TRUE(none.Seen().empty());
  }
  EXPECT_EQ(ReadFile(Path("chosen.bak")), "gpu_mem=128\n");

  // Save As onto another existing file asks first; declined, the chooser stays for another name.
  std::string other = Make("x.conf", "other text\n");
  {
    Answerer keep{{Gtk::RESPONSE_OK, other}, {Gtk::RESPONSE_CANCEL}, {Gtk::RESPONSE_CANCEL}};
    F->ActionSaveConfigAs->Execute();
    ASSERT_EQ(keep.Seen().size(), 3u);
    EXPECT_EQ(keep.Seen()[1].Type, GTK_MESSAGE_QUESTION);
    EXPECT_NE(keep.Seen()[1].Message.find("x.conf"), std::string::npos) << keep.Seen()[1].Message;
  }
  EXPECT_EQ(ReadFile(other), "other text\n");
  EXPECT_FALSE(fs::exists(Path("x.bak")));
  EXPECT_EQ(F->FileName(), chosen);
  // Agreed to, the file is replaced and kept as its backup.
  {
    Answerer save{{Gtk::RESPONSE_OK, other}, {GTK_RESPONSE_ACCEPT}};
    F->ActionSaveConfigAs->Execute();
    ASSERT_EQ(save.Seen().size(), 2u);
  }
  EXPECT_EQ(ReadFile(Path("x.bak")), "other text\n");
  EXPECT_EQ(ReadFile(other), "gpu_mem=128\n");
  EXPECT_EQ(F->FileName(), other);
}

// Another program appends a line; a second window saves a text of the same size and sets the file's
// time back. Either way the save asks first, "no" (the default) leaves both as they are.
TEST_F(FilesTest, AFileChangedOnDiskIsReplacedOnlyWhenTheUserSaysSo) {
  const std::string original = "gpu_mem=96\nstart_x=1\n";
  struct Row {
    const char* What;
    std::function<void(const std::string&)> Change;
  };
  const Row rows[] = {
      {"another program appends",
       [](const std::string& File) {
         ASSERT_EQ(std::system(("printf 'dtparam=audio=on\\n' >> '" + File + "'").c_str()), 0);
       }},
      {"a second window saves",
       [](const std::string& File) {
         struct stat before {};
         ASSERT_EQ(stat(File.c_str(), &before), 0);
         pid_t child = fork();
         ASSERT_GE(child, 0);
         if (child == 0) {
           const std::string theirs = "gpu_mem=32\nstart_x=1\n";
           int error = SaveWithBackup(File, [&](const std::function<bool(const char*, size_t)>& Put) {
             return Put(theirs.data(), theirs.size());
           }).Error;
           const timespec times[2] = {before.st_atim, before.st_mtim};
           _exit(error == 0 && utimensat(AT_FDCWD, File.c_str(), times, 0) == 0 ? 0 : 1);
         }
         int status = 0;
         ASSERT_EQ(waitpid(child, &status, 0), child);
         ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.What);
    std::string file = Make("config.txt", original);
    fs::remove(Path("config.bak"));
    F->OpenConfig(file);
    F->ShowPage("Speicher");
    UserSets("gpu_mem", "128");
    const Lines before = Text();
    r.Change(file);
    const std::string theirs = ReadFile(file);
    ASSERT_NE(theirs, original);
    const std::string bak = fs::exists(Path("config.bak")) ? ReadFile(Path("config.bak")) : "";
    {
      DialogAnswerer enter({DialogAnswerer::PressEnter});
      F->ActionSaveConfig->Execute();
      ASSERT_EQ(enter.Seen().size(), 1u);
      EXPECT_EQ(enter.Seen()[0].Title, Tr("DateiSpeichern"));
      EXPECT_EQ(enter.Seen()[0].Message, Tr("Msg-DateiAussenGeändert") + "\n\r" + file);
      EXPECT_EQ(enter.Seen()[0].Type, GTK_MESSAGE_QUESTION);
      EXPECT_EQ(enter.Seen()[0].Buttons.size(), 2u);
    }
    EXPECT_EQ(ReadFile(file), theirs);
    EXPECT_EQ(fs::exists(Path("config.bak")) ? ReadFile(Path("config.bak")) : "", bak);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(PanelOf("gpu_mem")->Value(), "128");
    {
      DialogAnswerer yes({mrYes});
      F->ActionSaveConfig->Execute();
      EXPECT_EQ(yes.Seen().size(), 1u);
    }
    EXPECT_EQ(ReadFile(file), "gpu_mem=128\nstart_x=1\n");
    EXPECT_EQ(ReadFile(Path("config.bak")), theirs);
    {
      DialogAnswerer none;  // the window's own save is no change by others
      F->ActionSaveConfig->Execute();
      PumpEvents(30);
      EXPECT_TRUE(none.Seen().empty());
    }
  }
}

TEST_F(FilesTest, EnterInTheDiscardQuestionKeepsTheChanges) {
  std::string file = Make("config.txt", "gpu_mem=128\nhdmi_safe=1\n");
  F->OpenConfig(file);
  F->ShowPage("Editor");
  TypeLine(1, "hdmi_safe=0");
  const Document before = Snapshot();
  {
    DialogAnswerer enter({DialogAnswerer::PressEnter});
    EXPECT_FALSE(F->ConfirmDiscard());
    EXPECT_EQ(enter.Seen().size(), 1u);
  }
  {
    DialogAnswerer enter({DialogAnswerer::PressEnter});
    bool canClose = true;
    F->OnCloseQuery(F, canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(enter.Seen().size(), 1u);
  }
  {
    DialogAnswerer enter({DialogAnswerer::PressEnter});
    F->ActionNewConfig->Execute();
    ASSERT_EQ(enter.Seen().size(), 1u);  // no new text is offered
    EXPECT_EQ(enter.Seen()[0].Title, Tr("Datei geändert"));
  }
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(FilesTest, AFailureMessageWithALongFileNameWrapsWithinTheScreen) {
  fs::create_directory(Path("sub"));
  std::string file = Make("sub/" + std::string(246, 'n') + ".txt", "gpu_mem=96\n");
  F->OpenConfig(file);
  fs::remove_all(Path("sub"));
  DialogAnswerer ok({mrOK});
  F->ActionSaveConfig->Execute();
  ASSERT_EQ(ok.Seen().size(), 1u);
  EXPECT_EQ(ok.Seen()[0].Message,
            Tr("Msg-SpeichernFehler") + "\n\r" + file + "\n" + Path("sub") + "\n" + Tr("Grund-Nicht vorhanden"));
  EXPECT_GT(ok.Seen()[0].Width, 0);
  EXPECT_LE(ok.Seen()[0].Width, Gdk::Screen::get_default()->get_width());
}

TEST_F(FilesTest, AFailedSaveNamesTheFileAndLosesNothing) {
  // A directory that has gone away.
  fs::create_directory(Path("sub"));
  std::string file = Make("sub/config.txt", "gpu_mem=96\n");
  F->OpenConfig(file);
  fs::remove_all(Path("sub"));
  F->ShowPage("Speicher");
  UserSets("gpu_mem", "128");
  {
    Answerer ok{{mrOK}};
    F->ActionSaveConfig->Execute();
    ASSERT_EQ(ok.Seen().size(), 1u);
    EXPECT_EQ(ok.Seen()[0].Title, Tr("DateiSpeichern"));
    // The folder that has gone is named as the cause.
    EXPECT_EQ(ok.Seen()[0].Message,
              Tr("Msg-SpeichernFehler") + "\n\r" + file + "\n" + Path("sub") + "\n" + Tr("Grund-Nicht vorhanden"));
    EXPECT_EQ(ok.Seen()[0].Type, GTK_MESSAGE_WARNING);
    EXPECT_EQ(ok.Seen()[0].Buttons.size(), 1u);
  }
  EXPECT_FALSE(fs::exists(Path("sub")));
  EXPECT_EQ(Text(), (Lines{"gpu_mem=128"}));
  EXPECT_EQ(F->FileName(), file);
  EXPECT_EQ(F->Caption(), "Vandrel - " + file);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  {
    Answerer yes{{mrYes}};  // the text never reached a file
    EXPECT_TRUE(F->ConfirmDiscard());
    EXPECT_EQ(yes.Titles(), Lines{Tr("Datei geändert")});
  }

  // A write that fails part-way (the file size limit) leaves the file and its backup as they were.
  file = Make("config.txt", "gpu_mem=96\n");
  Make("config.bak", "older\n");
  F->OpenConfig(file);
  SetText(Lines(50, "# a long line that does not fit under the limit"));
  F->ShowPage("Editor");
  const Lines typed = Text();
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
  {
    Answerer ok{{mrOK}};
    F->ActionSaveConfig->Execute();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_EQ(ok.Seen().size(), 1u);
    EXPECT_EQ(ok.Seen()[0].Message, Tr("Msg-SpeichernFehler") + "\n\r" + file + "\n" + std::strerror(EFBIG));
  }
  EXPECT_EQ(ReadFile(file), "gpu_mem=96\n");
  EXPECT_EQ(ReadFile(Path("config.bak")), "older\n");
  EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"config.txt", "config.bak"}));
  EXPECT_EQ(Text(), typed);
}

TEST_F(FilesTest, ASaveThatCannotKeepItsBackupIsRefusedWithTheReason) {
  std::string file = Make("config.txt", "gpu_mem=96\n");
  fs::create_directory(Path("config.bak"));  // in the way of the backup
  F->OpenConfig(file);
  F->ShowPage("Speicher");
  UserSets("gpu_mem", "128");
  {
    Answerer ok{{mrOK}};
    F->ActionSaveConfig->Execute();
    ASSERT_EQ(ok.Seen().size(), 1u);
    EXPECT_EQ(ok.Seen()[0].Message,
              Tr("Msg-SpeichernFehler") + "\n\r" + file + "\n" + Path("config.bak") + "\n" + Tr("Grund-Ist ein Ordner"));
  }
  EXPECT_EQ(ReadFile(file), "gpu_mem=96\n");
  EXPECT_TRUE(fs::is_directory(Path("config.bak")));
  EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"config.txt", "config.bak"}));
}

TEST_F(FilesTest, OnTheTextPageTheTextIsSavedAsTyped) {
  std::string file = Make("config.txt", "gpu_mem=128\nstart_x=1\n");
  F->OpenConfig(file);
  F->ShowPage("Speicher");
  ASSERT_EQ(PanelOf("gpu_mem")->Value(), "128");
  F->ShowPage("Editor");
  TypeLine(0, "gpu_mem=200");
  ASSERT_EQ(Text(), (Lines{"gpu_mem=200", "start_x=1"}));
  ASSERT_EQ(PanelOf("gpu_mem")->Value(), "128");
  F->ActionSaveConfig->Execute();
  EXPECT_EQ(ReadFile(file), "gpu_mem=200\nstart_x=1\n");
  EXPECT_EQ(ReadFile(Path("config.bak")), "gpu_mem=128\nstart_x=1\n");
}

TEST_F(FilesTest, TheDiscardQuestionGuardsEveryUnsavedChange) {
  std::string file = Make("config.txt", "gpu_mem = 128\nstart_x=1\n");
  F->OpenConfig(file);
  // Moving between setting pages changes nothing.
  for (const char* page : {"Speicher", "Boot", "HDMI", "leer"}) F->ShowPage(page);
  PumpEvents(30);
  {
    Answerer none;
    EXPECT_TRUE(F->ConfirmDiscard());
    bool canClose = true;
    F->FormCloseQuery(nullptr, canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(none.Seen().empty());
  }

  // A changed panel not yet written, then the same change written into the text.
  struct Row { int Answer; bool Result; };
  const Row rows[] = {{mrYes, true}, {mrNo, false}, {mrCancel, false}, {GTK_RESPONSE_DELETE_EVENT, false}};
  F->ShowPage("Speicher");
  UserSets("gpu_mem", "96");
  for (bool written : {false, true}) {
    if (written) F->ShowPage("Editor");
    for (const Row& r : rows) {
      SCOPED_TRACE(std::to_string(r.Answer) + (written ? " written" : " in the panel"));
      Answerer a{{r.Answer}};
      EXPECT_EQ(F->ConfirmDiscard(), r.Result);
      ASSERT_EQ(a.Seen().size(), 1u);
      EXPECT_EQ(a.Seen()[0].Title, Tr("Datei geändert"));
      EXPECT_EQ(a.Seen()[0].Message, Tr("Msg-Datei geändert"));
      EXPECT_EQ(a.Seen()[0].Type, GTK_MESSAGE_QUESTION);
      EXPECT_EQ(a.Seen()[0].Buttons.size(), 3u);
    }
  }
  {
    Answerer no{{mrNo}};
    bool canClose = true;
    F->OnCloseQuery(F, canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(no.Seen().size(), 1u);
  }
  F->ActionSaveConfig->Execute();
  {
    Answerer none;
    EXPECT_TRUE(F->ConfirmDiscard());
    EXPECT_TRUE(none.Seen().empty());
  }

  // The user's own typing keeps asking, also right after a save and after another file is opened.
  TypeLine(1, "start_x=0");
  F->ActionSaveConfig->Execute();
  EXPECT_EQ(ReadFile(file), "gpu_mem=96\nstart_x=0\n");
  {
    Answerer yes{{mrYes}, {mrYes}};
    bool canClose = true;
    F->OnCloseQuery(F, canClose);
    EXPECT_TRUE(canClose);
    F->OpenConfig(Make("other.txt", "gpu_mem=32\n"));
    EXPECT_TRUE(F->ConfirmDiscard());
    EXPECT_EQ(yes.Titles(), (Lines{Tr("Datei geändert"), Tr("Datei geändert")}));
  }

  // The board's own file: enabled only when it exists at start, and then guarded by the question.
  if (!FileExists("/boot/config.txt")) {
    EXPECT_FALSE(F->ActionOpenBootConfig->Enabled());
    Document before = Snapshot();
    Answerer none;
    F->ActionOpenBootConfigExecute(nullptr);
    PumpEvents(30);
    EXPECT_TRUE(none.Seen().empty());
    EXPECT_EQ(Snapshot(), before);
  } else {
    EXPECT_TRUE(F->ActionOpenBootConfig->Enabled());
    Document before = Snapshot();
    {
      Answerer no{{mrNo}};
      F->ActionOpenBootConfig->Execute();
      EXPECT_EQ(no.Titles(), Lines{Tr("Datei geändert")});
    }
    EXPECT_EQ(Snapshot(), before);
    {
      Answerer yes{{mrYes}};
      F->ActionOpenBootConfig->Execute();
      EXPECT_EQ(yes.Seen().size(), 1u);
    }
    EXPECT_EQ(F->FileName(), "/boot/config.txt");
  }
}

TEST_F(FilesTest, NewAsksToDiscardOnlyAModifiedTextThenAsksForTheNewText) {
  const std::string discard = Tr("Datei geändert"), create = Tr("Neue Config.txt anlegen");
  struct Row {
    bool Modified;
    std::vector<Answerer::Step> Answers;
    Lines Titles;
    bool New;
  };
  const Row rows[] = {
      {false, {{mrYes}}, {create}, true},
      {false, {{mrNo}}, {create}, false},
      {false, {{mrCancel}}, {create}, false},
      {true, {{mrNo}}, {discard}, false},
      {true, {{mrCancel}}, {discard}, false},
      {true, {{mrYes}, {mrNo}}, {discard, create}, false},
      {true, {{mrYes}, {mrYes}}, {discard, create}, true},
  };
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(n++);
    std::string file = Make("config.txt", "gpu_mem=128\nhdmi_safe=1\n");
    F->OpenConfig(file);
    F->ShowPage("Editor");
    if (r.Modified) TypeLine(1, "hdmi_safe=0");
    F->ShowPage("Speicher");
    Document before = Snapshot();
    Answerer a(r.Answers);
    F->ActionNewConfig->Execute();
    EXPECT_EQ(a.Titles(), r.Titles);
    if (r.Titles.back() == create) {
      EXPECT_EQ(a.Seen().back().Message, Tr("Msg-NeueConfig"));
    }
    if (r.New) {
      EXPECT_EQ(Text(), Lines{});
      EXPECT_EQ(F->FileName(), Tr("neue_config.txt"));
      EXPECT_EQ(F->Caption(), "Vandrel - " + Tr("neue_config.txt"));
      EXPECT_EQ(PanelOf("gpu_mem")->Value(), "64");
      EXPECT_EQ(PanelOf("hdmi_safe")->Value(), "");
    } else {
      EXPECT_EQ(Snapshot(), before);
    }
  }
}

TEST_F(FilesTest, AFileThatCannotBeReadLeavesThePreviousDocument) {
  std::string file = Make("config.txt", "gpu_mem=128\n");
  F->OpenConfig(file);
  F->ShowPage("Speicher");
  const Document before = Snapshot();
  fs::create_directory(Path("folder.txt"));
  for (const std::string& bad : {Path("missing.txt"), Path("folder.txt")}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(F->OpenConfig(bad), Exception);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Screen->Cursor(), crDefault);
  }

  // Through the open command the error goes to the default error report. The chooser does not
  // return a folder, so the file is one that opens but cannot be read from its start.
  auto* openItem = dynamic_cast<TMenuItem*>(F->FindComponent("MenuItem3"));
  ASSERT_NE(openItem, nullptr);
  {
    Answerer a{{Gtk::RESPONSE_OK, "/proc/self/mem"}, {mrOK}};
    openItem->Click();
    ASSERT_EQ(a.Seen().size(), 2u);
    EXPECT_EQ(a.Seen()[1].Type, GTK_MESSAGE_ERROR);
    EXPECT_NE(a.Seen()[1].Message.find("/proc/self/mem"), std::string::npos) << a.Seen()[1].Message;
  }
  ASSERT_EQ(Snapshot(), before);  // never save onto the failed path
  EXPECT_EQ(Screen->Cursor(), crDefault);
  F->ActionSaveConfig->Execute();  // still the previous file
  EXPECT_EQ(ReadFile(file), "gpu_mem=128\n");

  // Cancelling the open dialog changes nothing either; choosing a file opens it.
  std::string other = Make("other.txt", "gpu_mem=32\n");
  {
    Answerer a{{Gtk::RESPONSE_CANCEL}};
    openItem->Click();
    EXPECT_EQ(a.Seen().size(), 1u);
  }
  EXPECT_EQ(Snapshot(), before);
  {
    Answerer a{{Gtk::RESPONSE_OK, other}};
    openItem->Click();
    EXPECT_EQ(a.Seen().size(), 1u);
  }
  EXPECT_EQ(F->FileName(), other);
  EXPECT_EQ(Text(), Lines{"gpu_mem=32"});
}

// Chosen in the open dialog with unsaved changes, a file that cannot be opened (one of root's that
// grants others nothing; a pipe and a device, which must neither block nor be read without end) is
// named with its reason and leaves the text; ending from the report asks as the close box does.
TEST_F(FilesTest, AFileThatCannotBeOpenedIsNamedAndEndingFromTheReportAsksFirst) {
  const std::string file = Make("config.txt", "gpu_mem=128\n");
  F->OpenConfig(file);
  F->Show();
  F->ShowPage("Editor");
  TypeLine(0, "gpu_mem=96");
  PumpEvents(30);
  const Document before = Snapshot();
  const std::string secret = Make("secret.txt", "gpu_mem=256\n"), pipe = Path("pipe.txt");
  ASSERT_EQ(chmod(secret.c_str(), geteuid() == 0 ? 0600 : 0), 0);
  ASSERT_EQ(chmod(Dir.c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  auto* openItem = dynamic_cast<TMenuItem*>(F->FindComponent("MenuItem3"));
  ASSERT_NE(openItem, nullptr);

  struct Case { std::string File, Reason; bool OtherUser; };
  const Case cases[] = {{secret, Tr("Grund-Keine Berechtigung"), true},
                        {pipe, Tr("Msg-Keine gewöhnliche Datei"), false},
                        {"/dev/zero", Tr("Msg-Keine gewöhnliche Datei"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    // Discard? yes; the file; the report's Abort; the close query: keep the changes.
    Answerer a{{mrYes}, {Gtk::RESPONSE_OK, c.File}, {mrAbort}, {mrNo}};
    {
      TimeLimit limit(30);
      std::optional<TWithoutRights> rights;
      if (c.OtherUser) rights.emplace();
      openItem->Click();
      PumpEvents(30);
    }
    ASSERT_EQ(a.Seen().size(), 4u);
    EXPECT_EQ(a.Seen()[0].Title, Tr("Datei geändert"));
    EXPECT_EQ(a.Seen()[2].Type, GTK_MESSAGE_ERROR);
    EXPECT_EQ(a.Seen()[2].Message, Tr("Msg-ÖffnenFehler") + "\n" + c.File + "\n" + c.Reason);
    EXPECT_EQ(a.Seen()[2].Buttons.size(), 2u);
    EXPECT_EQ(a.Seen()[3].Title, Tr("Datei geändert"));
    EXPECT_EQ(a.Seen()[3].Message, Tr("Msg-Datei geändert"));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_TRUE(F->Visible());
    EXPECT_FALSE(Application->Terminated());
  }
  // The changes are still there to be saved; letting them go from the report ends the program.
  {
    Answerer a{{mrYes}, {Gtk::RESPONSE_OK, pipe}, {mrAbort}, {mrYes}};
    TimeLimit limit(30);
    openItem->Click();
    PumpEvents(30);
    EXPECT_EQ(a.Seen().size(), 4u);
  }
  EXPECT_FALSE(F->Visible());
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(ReadFile(file), "gpu_mem=128\n");
}

TEST_F(FilesTest, RealFilesOnScreenAskNothingUntilChanged) {
  F->Show();  // spin fields report back only once the window has been on screen
  ASSERT_TRUE(WaitUntilStill(*F->GtkWindow()));
  for (const auto& entry : fs::directory_iterator(VANDREL_FIXTURES_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::string file = Make("config.txt", ReadFile(entry.path().string()));
    F->OpenConfig(file);
    Answerer none;
    for (int i = 0; i < F->TreeView1->Items().Count(); ++i) {
      if (F->TreeView1->Items()[i]->Text() == Tr("Editor")) continue;
      F->TreeView1->SetSelected(F->TreeView1->Items()[i]);
      PumpEvents(10);
    }
    EXPECT_TRUE(F->ConfirmDiscard());
    F->ShowPage("Editor");
    F->ActionSaveConfig->Execute();
    EXPECT_TRUE(F->ConfirmDiscard());
    PumpEvents(30);
    EXPECT_TRUE(none.Seen().empty()) << none.Seen().front().Title;
    std::string saved = ReadFile(file);
    EXPECT_EQ(saved.find('\r'), std::string::npos);
    EXPECT_TRUE(saved.empty() || saved.back() == '\n');
  }
}

// Each fault is told with the file or folder that caused it, and a text already in place is told as
// saved; the document is then saved, and the next save asks nothing.
TEST_F(FilesTest, ASaveFaultIsToldWithItsCauseAndWhetherTheTextIsSaved) {
  const std::string longName = std::string(253, 'c');
  struct Row {
    const char* What;
    std::string Name;
    std::function<void()> Fault;
    const char* Reason;  // its key in the language file
    std::string Cause;  // empty for the file itself
    bool Saved;
    bool Kept = false;  // the previous backup is told where it is
  };
  const Row rows[] = {
      {"folder flush after the text is in place", "config.txt",
       [] { SaveFaults::Open = [](int Flags) { return SaveFaults::InPlace && (Flags & O_DIRECTORY) ? EIO : 0; }; },
       "Grund-Ein-Ausgabefehler", Dir, true},
      {"folder the user may not write", "config.txt", [] { SaveFaults::MakeTemp = [] { return EACCES; }; },
       "Grund-Keine Berechtigung", Dir, false},
      {"backup name too long", longName, [] {}, "Grund-Name zu lang", Path(longName + ".bak"), false},
      {"text and previous backup both not renamed", "config.txt",
       [] {
         SaveFaults::Rename = [](const std::string& From, const std::string& To) {
           return To == SaveFaults::File || From.ends_with("-kept") ? EIO : 0;
         };
       },
       "Grund-Ein-Ausgabefehler", "", false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.What);
    for (const auto& e : fs::directory_iterator(Dir)) fs::remove_all(e.path());
    const std::string file = Make(r.Name, "gpu_mem=96\n");
    Make("config.bak", "older\n");
    F->OpenConfig(file);
    F->ShowPage("Speicher");
    UserSets("gpu_mem", "128");
    SaveFaults::Use(file);
    r.Fault();
    std::vector<SeenDialog> seen;
    {
      Answerer ok{{mrOK}};
      F->ActionSaveConfig->Execute();
      seen = ok.Seen();
    }
    SaveFaults::End();
    ASSERT_EQ(seen.size(), 1u);
    std::string expected = Tr(r.Saved ? "Msg-GespeichertNichtSicher" : "Msg-SpeichernFehler") + "\n\r" + file + "\n" +
                           (r.Cause.empty() ? "" : r.Cause + "\n") + Tr(r.Reason);
    if (r.Kept) {
      // Under a name of its own, which no later save sweeps away.
      const std::string kept = Path("config.bak.previous");
      ASSERT_TRUE(fs::exists(kept)) << "the previous backup was removed";
      EXPECT_EQ(ReadFile(kept), "older\n");
      expected += "\n" + Tr("Msg-VorherigeSicherung") + "\n" + kept;
    }
    EXPECT_EQ(seen[0].Message, expected);
    EXPECT_EQ(seen[0].Type, GTK_MESSAGE_WARNING);
    EXPECT_EQ(ReadFile(file), r.Saved ? "gpu_mem=128\n" : "gpu_mem=96\n");
    Answerer none;
    EXPECT_EQ(F->ConfirmDiscard(), r.Saved);
    if (r.Saved) {
      F->ActionSaveConfig->Execute();  // its own text is no change by another program
      PumpEvents(30);
      EXPECT_TRUE(none.Seen().empty());
    }
  }
}

// A file on disk that cannot be read for the changed-on-disk check is asked about with the reason;
// a file that cannot be looked at after a good save does not make the next save ask.
TEST_F(FilesTest, TheChangedOnDiskCheckTellsAReadErrorAndTrustsItsOwnSave) {
  const std::string file = Make("config.txt", "gpu_mem=96\n");
  F->OpenConfig(file);
  F->ShowPage("Speicher");
  UserSets("gpu_mem", "128");
  for (int answer : {mrNo, mrYes}) {
    SaveFaults::Use(file);
    SaveFaults::Read = [] { return EIO; };
    Answerer a{{answer}};
    F->ActionSaveConfig->Execute();
    SaveFaults::End();
    ASSERT_EQ(a.Seen().size(), 1u);
    EXPECT_EQ(a.Seen()[0].Message, Tr("Msg-DateiNichtLesbar") + "\n\r" + file + "\n" + Tr("Grund-Ein-Ausgabefehler"));
    EXPECT_EQ(a.Seen()[0].Type, GTK_MESSAGE_QUESTION);
    EXPECT_EQ(ReadFile(file), answer == mrYes ? "gpu_mem=128\n" : "gpu_mem=96\n");
  }

  UserSets("gpu_mem", "32");
  SaveFaults::Use(file);
  SaveFaults::Stat = [] { return SaveFaults::InPlace ? EIO : 0; };
  {
    Answerer none;
    F->ActionSaveConfig->Execute();
    SaveFaults::End();
    EXPECT_TRUE(none.Seen().empty());
  }
  ASSERT_EQ(ReadFile(file), "gpu_mem=32\n");
  UserSets("gpu_mem", "16");
  Answerer none;
  F->ActionSaveConfig->Execute();
  PumpEvents(30);
  EXPECT_TRUE(none.Seen().empty()) << none.Seen().front().Message;
  EXPECT_EQ(ReadFile(file), "gpu_mem=16\n");
}

// A file the user may write but not read cannot be saved (its access and backup need reading): the
// message says that it cannot be read, and nothing changes.
TEST_F(FilesTest, AFileTheUserMayOnlyWriteIsToldAsUnreadable) {
  const std::string file = Make("config.txt", "gpu_mem=96\n");
  Make("config.bak", "older\n");
  F->OpenConfig(file);
  F->ShowPage("Speicher");
  UserSets("gpu_mem", "128");
  const uid_t user = geteuid() == 0 ? 65534 : geteuid();
  for (const std::string& f : {file, Path("config.bak")}) ASSERT_EQ(chown(f.c_str(), user, getegid()), 0);
  ASSERT_EQ(chmod(file.c_str(), 0200), 0);
  ASSERT_EQ(chmod(Dir.c_str(), 0777), 0);
  std::vector<SeenDialog> seen;
  {
    TWithoutRights asUser;
    Answerer a{{mrYes}, {mrOK}};  // "replace it all the same?", where the check asks first
    F->ActionSaveConfig->Execute();
    seen = a.Seen();
  }
  ASSERT_EQ(chmod(Dir.c_str(), 0755), 0);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().Message, Tr("Msg-SpeichernNichtLesbar") + "\n\r" + file + "\n" + Tr("Grund-Keine Berechtigung"));
  EXPECT_EQ(seen.back().Type, GTK_MESSAGE_WARNING);
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  EXPECT_EQ(ReadFile(file), "gpu_mem=96\n");
  EXPECT_EQ(ReadFile(Path("config.bak")), "older\n");
  EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"config.txt", "config.bak"}));
}
