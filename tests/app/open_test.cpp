// Opening a file: one that cannot be read or opened leaves the document as it was and is named
// with its reason.
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <optional>
#include "TActionList.h"
#include "TMenus.h"
#include "TPageControl.h"
#include "TScreen.h"
#include "files_fixture.h"
#include "otheruser.h"
#include "timelimit.h"

namespace fs = std::filesystem;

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
    DialogAnswerer a{{Gtk::RESPONSE_OK, "/proc/self/mem"}, {mrOK}};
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
    DialogAnswerer a{{Gtk::RESPONSE_CANCEL}};
    openItem->Click();
    EXPECT_EQ(a.Seen().size(), 1u);
  }
  EXPECT_EQ(Snapshot(), before);
  {
    DialogAnswerer a{{Gtk::RESPONSE_OK, other}};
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
  ASSERT_TRUE(WaitUntil([this] { return F->GtkWindow()->get_mapped(); }, kPatience)) << "waited for the window";
  F->ShowPage("Editor");
  TypeLine(0, "gpu_mem=96");
  WaitHandled("the editor to take the typing");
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
    DialogAnswerer a{{mrYes}, {Gtk::RESPONSE_OK, c.File}, {mrAbort}, {mrNo}};
    {
      TimeLimit limit(30);
      std::optional<TWithoutRights> rights;
      if (c.OtherUser) rights.emplace();
      openItem->Click();
      WaitHandled("the window to handle the open command");  // and no fifth dialog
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
    DialogAnswerer a{{mrYes}, {Gtk::RESPONSE_OK, pipe}, {mrAbort}, {mrYes}};
    TimeLimit limit(30);
    openItem->Click();
    WaitHandled("the window to handle the open command");  // and no fifth dialog
    EXPECT_EQ(a.Seen().size(), 4u);
  }
  EXPECT_FALSE(F->Visible());
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(ReadFile(file), "gpu_mem=128\n");
}
