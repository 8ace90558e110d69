#pragma once
#include <gtkmm.h>
#include <string>
#include <vector>
#include "SysUtils.h"
#include "TSynEdit.h"
#include "filefaults.h"
#include "mainform_fixture.h"
#include "tempfolder.h"
#include "testfiles.h"

using Lines = std::vector<std::string>;

// Everything the user sees of the document.
struct Document {
  Lines Text;
  std::string Name, Caption;
  std::vector<std::string> Values;
  bool operator==(const Document&) const = default;
};

// The main window with a private directory for its files, the board's own file among them.
class FilesTest : public MainFormTest {
protected:
  void SetUp() override {
    Dir = FFolder.Path();
    ASSERT_FALSE(Dir.empty());
    FBootConfig = BootConfigFile;
    BootConfigFile = Path("boot-config.txt");
    MainFormTest::SetUp();
  }
  void TearDown() override {
    MainFormTest::TearDown();
    BootConfigFile = FBootConfig;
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

  // From now on InPlace tells whether a save has renamed its new text onto File, so that a fault
  // can wait for the save's last steps.
  void WatchInPlace(FileFaults& Faults, const std::string& File) {
    InPlace = false;
    Faults.SetWatch([this, File](const FileCall& C, long Result) {
      InPlace = InPlace || (C.Name == "rename" && Result == 0 && C.To == File);
    });
  }

  TempFolder FFolder{"vandrel-files"};
  std::string Dir;
  bool InPlace = false;

private:
  std::string FBootConfig;
};
