// Saving: the backup of the previous file, the name asked for a new text, Save As, and a file that
// another program changed meanwhile.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include "BackupFile.h"
#include "TActionList.h"
#include "TPageControl.h"
#include "TScreen.h"
#include "TTreeView.h"
#include "files_fixture.h"

namespace fs = std::filesystem;

// The rows show the rule: the part after the last dot of the final name is replaced by "bak", and
// ".bak" is appended when there is none. A leading dot (".config") is not an extension, and a dot
// in a folder ("dir.d/config") is ignored.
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
  // CR LF line ends and no final break. The saved file must come back with LF ends and a final
  // newline, while the backup keeps these bytes exactly.
  const std::string original = "gpu_mem=96\r\n# my comment\r\nhdmi_safe=1";  // CR LF, no final break
  std::string file = Make("config.txt", original);
  // An existing backup, so the save is seen to replace it rather than keep it.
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
  SelectNode(memory);
  EXPECT_EQ(F->PageControl1->ActivePage()->Caption(), "Speicher");

  UserSets("gpu_mem", "128");
  F->ShowPage("Editor");
  EXPECT_EQ(F->PageControl1->ActivePage(), F->TabSheetEditor);
  EXPECT_EQ(Text(), (Lines{"gpu_mem=128", "# my comment", "hdmi_safe=1"}));

  // Mode 0640 before saving; the check after the save shows the rewritten file keeps the old
  // file's permissions.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  SaveAskingNothing("a named file is saved without a dialog");
  EXPECT_EQ(ReadFile(file), "gpu_mem=128\n# my comment\nhdmi_safe=1\n");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(ReadFile(Path("config.bak")), original);  // the older backup is replaced
  // Only the file and its backup remain, so no temporary file is left behind in the folder.
  EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"config.txt", "config.bak"}));
  EXPECT_EQ(F->Caption(), "Vandrel - " + file);
  EXPECT_EQ(Screen->Cursor(), crDefault);

  // A second save from a setting page writes the panels first; the backup is the first save's result.
  F->ShowPage("Speicher");
  UserSets("gpu_mem", "64");  // its default: the line is commented out
  F->ActionSaveConfig->Execute();
  // The backup now holds the first save's output, not the original. The default comments the line
  // out while keeping its old value 128.
  EXPECT_EQ(ReadFile(Path("config.bak")), "gpu_mem=128\n# my comment\nhdmi_safe=1\n");
  EXPECT_EQ(ReadFile(file), "# gpu_mem=128\n# my comment\nhdmi_safe=1\n");
  // Nothing is left unsaved, so discarding is allowed without asking.
  EXPECT_TRUE(F->ConfirmDiscard());  // everything reached the file
}

TEST_F(FilesTest, SaveOnANewTextAsksForANameAndSaveAsBacksUpTheChosenFile) {
  ASSERT_EQ(F->FileName(), Tr("neue_config.txt"));
  F->ShowPage("Speicher");
  UserSets("gpu_mem", "128");
  {
    // Cancelling the name chooser must write nothing and keep the placeholder name, so the folder
    // stays empty.
    DialogAnswerer cancel{{Gtk::RESPONSE_CANCEL}};
    F->ActionSaveConfig->Execute();
    ASSERT_EQ(cancel.Seen().size(), 1u);
  }
  EXPECT_EQ(F->FileName(), Tr("neue_config.txt"));
  EXPECT_EQ(FilesIn(Dir), std::set<std::string>{});

  const std::string chosen = Path("chosen.txt");
  {
    DialogAnswerer save{{Gtk::RESPONSE_OK, chosen}};
    F->ActionSaveConfig->Execute();
    ASSERT_EQ(save.Seen().size(), 1u);
  }
  EXPECT_EQ(F->FileName(), chosen);
  EXPECT_EQ(F->Caption(), "Vandrel - " + chosen);
  EXPECT_EQ(ReadFile(chosen), "gpu_mem=128\n");
  // umask can only be read by setting it, so it is restored at once. With mask 022, a new file
  // gets 0666 & ~022 = 0644.
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(static_cast<mode_t>(fs::status(chosen).permissions()), 0666 & ~mask);  // as any new file
  SaveAskingNothing("a named file is saved without a dialog");
  // The second save backs up the first save's result under the chosen file's name.
  EXPECT_EQ(ReadFile(Path("chosen.bak")), "gpu_mem=128\n");

  // Save As onto another existing file asks first; declined, the chooser stays for another name.
  std::string other = Make("x.conf", "other text\n");
  {
    // Three answers: OK on x.conf in the chooser, Cancel on the overwrite question, then Cancel on
    // the chooser shown again.
    DialogAnswerer keep{{Gtk::RESPONSE_OK, other}, {Gtk::RESPONSE_CANCEL}, {Gtk::RESPONSE_CANCEL}};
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
    // Two answers: OK on x.conf, then accepting the overwrite question, with no second chooser.
    DialogAnswerer save{{Gtk::RESPONSE_OK, other}, {GTK_RESPONSE_ACCEPT}};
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
         // The child saves a text of the same length (gpu_mem=32 against 96) and restores the old
         // access and change times. Only the content then differs, which the check must still
         // notice.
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
           // _exit keeps the child from running the parent's exit handlers. Status 0 means both
           // the save and the time reset succeeded, which the parent asserts.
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
    // Each row starts without a backup, so the comparison below sees only what this row's save
    // produced.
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
      // PressEnter takes the dialog's default answer, which must keep both the file and the backup
      // unchanged.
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
      // Yes writes the window's text over theirs, and their text becomes the backup.
      DialogAnswerer yes({mrYes});
      F->ActionSaveConfig->Execute();
      EXPECT_EQ(yes.Seen().size(), 1u);
    }
    EXPECT_EQ(ReadFile(file), "gpu_mem=128\nstart_x=1\n");
    EXPECT_EQ(ReadFile(Path("config.bak")), theirs);
    // After the window's own save, the next save must not mistake it for a change by others.
    SaveAskingNothing("the window's own save is no change by others");
  }
}

TEST_F(FilesTest, OnTheTextPageTheTextIsSavedAsTyped) {
  std::string file = Make("config.txt", "gpu_mem=128\nstart_x=1\n");
  F->OpenConfig(file);
  F->ShowPage("Speicher");
  ASSERT_EQ(PanelOf("gpu_mem")->Value(), "128");
  F->ShowPage("Editor");
  // Typed text differs from the panel's 128. Saving from the text page must write the typed line
  // and not rebuild it from the panels.
  TypeLine(0, "gpu_mem=200");
  ASSERT_EQ(Text(), (Lines{"gpu_mem=200", "start_x=1"}));
  ASSERT_EQ(PanelOf("gpu_mem")->Value(), "128");
  F->ActionSaveConfig->Execute();
  EXPECT_EQ(ReadFile(file), "gpu_mem=200\nstart_x=1\n");
  EXPECT_EQ(ReadFile(Path("config.bak")), "gpu_mem=128\nstart_x=1\n");
}
