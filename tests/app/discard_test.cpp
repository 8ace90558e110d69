// The question before unsaved changes are lost: when it is asked, and what each answer does.
#include <filesystem>
#include "TActionList.h"
#include "TPageControl.h"
#include "TTreeView.h"
#include "files_fixture.h"

namespace fs = std::filesystem;

TEST_F(FilesTest, EnterInTheDiscardQuestionKeepsTheChanges) {
  std::string file = Make("config.txt", "gpu_mem=128\nhdmi_safe=1\n");
  F->OpenConfig(file);
  F->ShowPage("Editor");
  TypeLine(1, "hdmi_safe=0");
  const Document before = Snapshot();
  {
    // Enter picks the question's default button; each of the three paths below must treat it as
    // keeping the changes, and the final snapshot shows nothing was lost.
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
    // ASSERT rather than EXPECT, because the next line reads the first recorded dialog.
    ASSERT_EQ(enter.Seen().size(), 1u);  // no new text is offered
    EXPECT_EQ(enter.Seen()[0].Title, Tr("Datei geändert"));
  }
  EXPECT_EQ(Snapshot(), before);
}

// A file opened and a panel changed on its setting page, not yet written into the text.
class DiscardTest : public FilesTest {
protected:
  // The spaced "gpu_mem = 128" is changed to 96 only in the panel; nothing reaches the text until
  // the Editor page is shown or a save writes the panels.
  void OpenAndChange() {
    File = Make("config.txt", "gpu_mem = 128\nstart_x=1\n");
    F->OpenConfig(File);
    F->ShowPage("Speicher");
    UserSets("gpu_mem", "96");
  }
  // Path of the file opened by OpenAndChange, read back after saves.
  std::string File;
};

TEST_F(DiscardTest, MovingBetweenSettingPagesAsksNothing) {
  F->OpenConfig(Make("config.txt", "gpu_mem = 128\nstart_x=1\n"));
  for (const char* page : {"Speicher", "Boot", "HDMI", "leer"}) F->ShowPage(page);
  // Lets the events queued by showing the pages run first, so a panel that reports a value late
  // would already count as a change.
  WaitHandled("the window to handle the pages shown");
  // With no steps given, any dialog at all leaves Seen non-empty and fails the last check.
  DialogAnswerer none;
  EXPECT_TRUE(F->ConfirmDiscard());
  bool canClose = true;
  // Both close handlers are checked: this one with a null sender, the others in this file with the
  // form itself.
  F->FormCloseQuery(nullptr, canClose);
  EXPECT_TRUE(canClose);
  EXPECT_TRUE(none.Seen().empty());
}

// A changed panel not yet written, then the same change written into the text.
TEST_F(DiscardTest, AChangeInAPanelOrInTheTextIsAskedAbout) {
  struct Row { int Answer; bool Result; };
  // Only Yes lets the changes go; No, Cancel and closing the question by its window all keep them.
  const Row rows[] = {{mrYes, true}, {mrNo, false}, {mrCancel, false}, {GTK_RESPONSE_DELETE_EVENT, false}};
  OpenAndChange();
  // First pass: the change sits in the panel only; second pass: showing the Editor page has
  // written it into the text.
  for (bool written : {false, true}) {
    if (written) F->ShowPage("Editor");
    // A Yes only gives consent and removes no change, so every following row is asked again.
    for (const Row& r : rows) {
      SCOPED_TRACE(std::to_string(r.Answer) + (written ? " written" : " in the panel"));
      DialogAnswerer a{{r.Answer}};
      EXPECT_EQ(F->ConfirmDiscard(), r.Result);
      ASSERT_EQ(a.Seen().size(), 1u);
      EXPECT_EQ(a.Seen()[0].Title, Tr("Datei geändert"));
      EXPECT_EQ(a.Seen()[0].Message, Tr("Msg-Datei geändert"));
      EXPECT_EQ(a.Seen()[0].Type, GTK_MESSAGE_QUESTION);
      EXPECT_EQ(a.Seen()[0].Buttons.size(), 3u);
    }
  }
}

TEST_F(DiscardTest, NoToTheQuestionKeepsTheWindowOpen) {
  OpenAndChange();
  F->ShowPage("Editor");
  DialogAnswerer no{{mrNo}};
  bool canClose = true;
  F->OnCloseQuery(F, canClose);
  EXPECT_FALSE(canClose);
  EXPECT_EQ(no.Seen().size(), 1u);
}

TEST_F(DiscardTest, ASavedChangeIsNotAskedAbout) {
  OpenAndChange();
  F->ShowPage("Editor");
  F->ActionSaveConfig->Execute();
  DialogAnswerer none;
  EXPECT_TRUE(F->ConfirmDiscard());
  EXPECT_TRUE(none.Seen().empty());
}

// The user's own typing keeps asking, also right after a save and after another file is opened.
TEST_F(DiscardTest, TypingKeepsAskingAfterASaveAndAfterAnotherFileIsOpened) {
  OpenAndChange();
  F->ShowPage("Editor");
  F->ActionSaveConfig->Execute();
  TypeLine(1, "start_x=0");
  F->ActionSaveConfig->Execute();
  // The save rewrites the panel's value without the spaces of the opened line and keeps the typed
  // line.
  EXPECT_EQ(ReadFile(File), "gpu_mem=96\nstart_x=0\n");
  // Two steps answer Yes to each question in turn; Titles must then list exactly two discard
  // questions.
  DialogAnswerer yes{{mrYes}, {mrYes}};
  bool canClose = true;
  F->OnCloseQuery(F, canClose);
  EXPECT_TRUE(canClose);
  F->OpenConfig(Make("other.txt", "gpu_mem=32\n"));
  EXPECT_TRUE(F->ConfirmDiscard());
  EXPECT_EQ(yes.Titles(), (Lines{Tr("Datei geändert"), Tr("Datei geändert")}));
}

// The board's own file: its command is enabled only when the file exists at start.
TEST_F(DiscardTest, WithoutTheBoardsFileItsCommandDoesNothing) {
  // FilesTest points BootConfigFile into its private folder and nothing has made that file, so the
  // command starts disabled.
  ASSERT_FALSE(FileExists(BootConfigFile));
  EXPECT_FALSE(F->ActionOpenBootConfig->Enabled());
  OpenAndChange();
  const Document before = Snapshot();
  DialogAnswerer none;
  // Calls the handler directly, past the disabled action; it must still ask nothing and change
  // nothing.
  F->ActionOpenBootConfigExecute(nullptr);
  WaitHandled("the window to handle the command");
  EXPECT_TRUE(none.Seen().empty());
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(DiscardTest, TheBoardsFileOpensOnlyWhenTheChangesMayGo) {
  Make("boot-config.txt", "gpu_mem=32\n");
  ASSERT_EQ(BootConfigFile, Path("boot-config.txt"));
  // Started anew, now that the file is there.
  MainFormTest::TearDown();
  // The command's state is decided when the window starts, so only the main form is rebuilt;
  // FilesTest's folder and its BootConfigFile path stay as they are.
  MainFormTest::SetUp();
  EXPECT_TRUE(F->ActionOpenBootConfig->Enabled());
  OpenAndChange();
  const Document before = Snapshot();
  {
    DialogAnswerer no{{mrNo}};
    F->ActionOpenBootConfig->Execute();
    // No keeps the document, so the board's file is not opened.
    EXPECT_EQ(no.Titles(), Lines{Tr("Datei geändert")});
  }
  EXPECT_EQ(Snapshot(), before);
  {
    DialogAnswerer yes{{mrYes}};
    F->ActionOpenBootConfig->Execute();
    EXPECT_EQ(yes.Seen().size(), 1u);
  }
  EXPECT_EQ(F->FileName(), BootConfigFile);
  // Yes replaced the changed document with the board's file.
  EXPECT_EQ(Text(), Lines{"gpu_mem=32"});
}

TEST_F(FilesTest, NewAsksToDiscardOnlyAModifiedTextThenAsksForTheNewText) {
  const std::string discard = Tr("Datei geändert"), create = Tr("Neue Config.txt anlegen");
  struct Row {
    bool Modified;
    std::vector<DialogAnswerer::Step> Answers;
    Lines Titles;
    bool New;
  };
  // An unmodified text gets only the create question; a modified one gets the discard question
  // first and the create question only after Yes. A new text follows only when every question is
  // answered Yes.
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
    // Each row reopens a fresh file, so a previous row's new text or typing cannot carry over.
    std::string file = Make("config.txt", "gpu_mem=128\nhdmi_safe=1\n");
    F->OpenConfig(file);
    F->ShowPage("Editor");
    if (r.Modified) TypeLine(1, "hdmi_safe=0");
    // New is run from a setting page, so the snapshot also covers the panels.
    F->ShowPage("Speicher");
    Document before = Snapshot();
    DialogAnswerer a(r.Answers);
    F->ActionNewConfig->Execute();
    EXPECT_EQ(a.Titles(), r.Titles);
    // The create message is checked only when the create question was the last dialog.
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

TEST_F(FilesTest, RealFilesOnScreenAskNothingUntilChanged) {
  // Without a window on screen the spin fields would not report back, and a late report would not
  // be tested.
  F->Show();  // spin fields report back only once the window has been on screen
  ASSERT_TRUE(WaitUntilStill(*F->GtkWindow(), kPatience)) << "waited for the window to stand on screen";
  for (const auto& entry : fs::directory_iterator(VANDREL_FIXTURES_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::string file = Make("config.txt", ReadFile(entry.path().string()));
    F->OpenConfig(file);
    DialogAnswerer none;
    // Visiting every setting page must not count as a change; the Editor node is skipped.
    for (int i = 0; i < F->TreeView1->Items().Count(); ++i) {
      if (F->TreeView1->Items()[i]->Text() == Tr("Editor")) continue;
      SelectNode(F->TreeView1->Items()[i]);
    }
    EXPECT_TRUE(F->ConfirmDiscard());
    F->ShowPage("Editor");
    F->ActionSaveConfig->Execute();
    EXPECT_TRUE(F->ConfirmDiscard());
    WaitHandled("the window to handle the save");
    // The streamed message is evaluated only when the expectation fails, so front() runs only when
    // a dialog was seen.
    EXPECT_TRUE(none.Seen().empty()) << none.Seen().front().Title;
    std::string saved = ReadFile(file);
    // The saved text must use bare line feeds and end with a line break unless it is empty.
    EXPECT_EQ(saved.find('\r'), std::string::npos);
    EXPECT_TRUE(saved.empty() || saved.back() == '\n');
  }
}
