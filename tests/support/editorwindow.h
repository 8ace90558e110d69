#pragma once
#include <gtest/gtest.h>
#include <gtkmm.h>
#include <string>
#include "BackupFile.h"
#include "TSynEdit.h"
#include "dialogs.h"
#include "keys.h"
#include "tempfolder.h"
#include "testfiles.h"

// An editor shown in a window with the keyboard focus, with a private directory for its files.
class EditorWindowTest : public testing::Test {
protected:
  EditorWindowTest() {
    FWin.set_default_size(640, 400);
    FWin.add(*Ed.EnsureWidget());
    FWin.show();
    View().grab_focus();
    EXPECT_TRUE(WaitUntilStill(FWin));
  }
  ~EditorWindowTest() override { FWin.remove(); }

  Gtk::ScrolledWindow& Scrolled() { return *dynamic_cast<Gtk::ScrolledWindow*>(Ed.EnsureWidget()); }
  Gtk::TextView& View() { return *dynamic_cast<Gtk::TextView*>(Scrolled().get_child()); }
  Glib::RefPtr<Gtk::TextBuffer> Buffer() { return View().get_buffer(); }
  std::string Path(const std::string& Name) const { return FFolder.File(Name); }

  // Writes Data to a file of the directory and loads it; returns its path.
  std::string Load(const std::string& Data, const std::string& Name = "config.txt") {
    WriteFile(Path(Name), Data);
    Ed.LoadFromFile(Path(Name));
    return Path(Name);
  }
  void Key(guint Keyval, guint State = 0) { SendKey(FWin, Keyval, State); }
  // Saves as the program does: through the backup writer, then the change bar shows the lines saved.
  void Save(const std::string& FileName) {
    ASSERT_EQ(SaveWithBackup(FileName, [this](const std::function<bool(const char*, size_t)>& Put) {
                return Ed.WriteText(Put);
              }).Error, 0) << FileName;
    Ed.MarkSaved();
  }
  // The file content a save would write.
  std::string Text() const {
    std::string s;
    Ed.WriteText([&s](const char* Data, size_t Size) {
      s.append(Data, Size);
      return true;
    });
    return s;
  }

  TSynEdit Ed{nullptr};

private:
  TempFolder FFolder{"synedit-test"};
  Gtk::Window FWin;
};
