// A save that fails: each fault is told with the file or folder that caused it, whether the text
// is saved, and nothing of the file or its backup is lost.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include "TActionList.h"
#include "TScreen.h"
#include "files_fixture.h"
#include "otheruser.h"

namespace fs = std::filesystem;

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
    DialogAnswerer ok{{mrOK}};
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
    DialogAnswerer yes{{mrYes}};  // the text never reached a file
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
    DialogAnswerer ok{{mrOK}};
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
    DialogAnswerer ok{{mrOK}};
    F->ActionSaveConfig->Execute();
    ASSERT_EQ(ok.Seen().size(), 1u);
    EXPECT_EQ(ok.Seen()[0].Message,
              Tr("Msg-SpeichernFehler") + "\n\r" + file + "\n" + Path("config.bak") + "\n" + Tr("Grund-Ist ein Ordner"));
  }
  EXPECT_EQ(ReadFile(file), "gpu_mem=96\n");
  EXPECT_TRUE(fs::is_directory(Path("config.bak")));
  EXPECT_EQ(FilesIn(Dir), (std::set<std::string>{"config.txt", "config.bak"}));
}

// Each fault is told with the file or folder that caused it, and a text already in place is told as
// saved; the document is then saved, and the next save asks nothing.
TEST_F(FilesTest, ASaveFaultIsToldWithItsCauseAndWhetherTheTextIsSaved) {
  const std::string longName = std::string(253, 'c');
  std::string file;  // the file of the row in hand
  struct Row {
    const char* What;
    std::string Name;
    FileFaults::TFault Fault;
    const char* Reason;  // its key in the language file
    std::string Cause;  // empty for the file itself
    bool Saved;
    bool Kept = false;  // the previous backup is told where it is
  };
  const Row rows[] = {
      {"folder flush after the text is in place", "config.txt",
       [this](const FileCall& C) { return C.Name == "open" && InPlace && (C.Flags & O_DIRECTORY) ? EIO : 0; },
       "Grund-Ein-Ausgabefehler", Dir, true},
      {"folder the user may not write", "config.txt", [](const FileCall& C) { return C.Name == "create" ? EACCES : 0; },
       "Grund-Keine Berechtigung", Dir, false},
      {"backup name too long", longName, nullptr, "Grund-Name zu lang", Path(longName + ".bak"), false},
      {"text and previous backup both not renamed", "config.txt",
       [&file](const FileCall& C) { return C.Name == "rename" && (C.To == file || C.Path.ends_with("-kept")) ? EIO : 0; },
       "Grund-Ein-Ausgabefehler", "", false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.What);
    for (const auto& e : fs::directory_iterator(Dir)) fs::remove_all(e.path());
    file = Make(r.Name, "gpu_mem=96\n");
    Make("config.bak", "older\n");
    F->OpenConfig(file);
    F->ShowPage("Speicher");
    UserSets("gpu_mem", "128");
    std::vector<SeenDialog> seen;
    {
      FileFaults faults;
      WatchInPlace(faults, file);
      faults.SetFault(r.Fault);
      DialogAnswerer ok{{mrOK}};
      F->ActionSaveConfig->Execute();
      seen = ok.Seen();
    }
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
    {
      DialogAnswerer answers;  // only a text not saved is asked about
      EXPECT_EQ(F->ConfirmDiscard(), r.Saved);
      EXPECT_EQ(answers.Seen().empty(), r.Saved);
    }
    if (r.Saved) SaveAskingNothing("its own text is no change by another program");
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
    std::vector<SeenDialog> seen;
    {
      FileFaults faults;
      faults.SetFault([](const FileCall& C) { return C.Name == "read" ? EIO : 0; });
      DialogAnswerer a{{answer}};
      F->ActionSaveConfig->Execute();
      seen = a.Seen();
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Message, Tr("Msg-DateiNichtLesbar") + "\n\r" + file + "\n" + Tr("Grund-Ein-Ausgabefehler"));
    EXPECT_EQ(seen[0].Type, GTK_MESSAGE_QUESTION);
    EXPECT_EQ(ReadFile(file), answer == mrYes ? "gpu_mem=128\n" : "gpu_mem=96\n");
  }

  UserSets("gpu_mem", "32");
  {
    FileFaults faults;
    WatchInPlace(faults, file);
    faults.SetFault([this](const FileCall& C) { return C.Name == "stat" && InPlace ? EIO : 0; });
    DialogAnswerer none;
    F->ActionSaveConfig->Execute();
    EXPECT_TRUE(none.Seen().empty());
  }
  ASSERT_EQ(ReadFile(file), "gpu_mem=32\n");
  UserSets("gpu_mem", "16");
  SaveAskingNothing("the window's own save is no change by others");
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
    DialogAnswerer a{{mrYes}, {mrOK}};  // "replace it all the same?", where the check asks first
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
