#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtkmm.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "OpenURL.h"
#include "TFileDialog.h"
#include "ToolkitStrings.h"
#include "dialogs.h"
#include "tempfolder.h"

namespace fs = std::filesystem;

namespace {
// The answers to the file chooser that the code under test opens: choose Answer, or cancel when it
// is empty. A question the chooser asks gets Reply; declined, the chooser is cancelled. Typed, when
// given, is what the user types into the name field of the folder proposed.
std::vector<DialogAnswerer::Step> ChooserAnswers(const std::string& Answer, int Reply = GTK_RESPONSE_ACCEPT,
                                                 const std::string& Typed = "") {
  if (Answer.empty()) return {{Gtk::RESPONSE_CANCEL}};
  return {{Gtk::RESPONSE_OK, Answer, Typed}, {Reply}, {Gtk::RESPONSE_CANCEL}};
}

// How many choosers came up, and the questions they asked.
int Choosers(const DialogAnswerer& A) {
  return int(std::count_if(A.Seen().begin(), A.Seen().end(), [](const SeenDialog& D) { return D.Action >= 0 && !D.Again; }));
}
std::vector<std::string> Questions(const DialogAnswerer& A) {
  std::vector<std::string> q;
  for (const SeenDialog& d : A.Seen())
    if (d.Type >= 0) q.push_back(d.Message);
  return q;
}

// Which of a few file names the first choice of a chooser lets through.
std::string FirstFilterPasses(Gtk::Dialog& D) {
  std::string passes;
  if (!dynamic_cast<Gtk::FileChooserDialog*>(&D)) return passes;
  GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(D.gobj()));
  for (const char* name : {"a.txt", "a.conf", "a.ini", "config.txt"}) {
    GtkFileFilterInfo info{};
    info.contains = GtkFileFilterFlags(GTK_FILE_FILTER_DISPLAY_NAME | GTK_FILE_FILTER_FILENAME);
    info.display_name = name;
    info.filename = name;
    if (filters && gtk_file_filter_filter(GTK_FILE_FILTER(filters->data), &info)) passes += std::string(name) + " ";
  }
  g_slist_free(filters);
  return passes;
}

class FileDialogs : public testing::Test {
protected:
  void SetUp() override {
    Dir = fs::canonical(Folder.Path());
    for (const char* n : {"config.txt", "other.txt", "notes", "exists.txt"}) std::ofstream(Dir / n) << "x\n";
    Saved = fs::current_path();
    fs::current_path(Dir);
  }
  void TearDown() override { fs::current_path(Saved); }
  TempFolder Folder{"vandrel-dialogs"};
  fs::path Dir, Saved;
};

const char* const kFilter = "(nur config.txt files)|config.txt|Alle Dateien (*.*)|*.*";
}  // namespace

TEST_F(FileDialogs, SaveDialogProposesTheNameAppendsTheExtensionAndAsksBeforeReplacing) {
  TSaveDialog dlg(nullptr);
  dlg.SetTitle("Config.txt speichern unter...");
  dlg.SetFilter(kFilter);
  dlg.SetDefaultExt(".txt");
  dlg.SetFileName("config.txt");
  // An existing file is asked about, also where the extension completes the name typed.
  struct Case { std::string Answer; int Reply; bool Chosen; std::string Expected, Asked, Typed = ""; };
  const Case cases[] = {
      {"boot", GTK_RESPONSE_ACCEPT, true, "boot.txt", ""},
      {"my.cfg", GTK_RESPONSE_ACCEPT, true, "my.cfg", ""},
      {"exists.txt", GTK_RESPONSE_ACCEPT, true, "exists.txt", "exists.txt"},
      {"exists", GTK_RESPONSE_ACCEPT, true, "exists.txt", "exists.txt"},
      {"exists.txt", GTK_RESPONSE_CANCEL, false, "", "exists.txt"},
      {"exists", GTK_RESPONSE_CANCEL, false, "", "exists.txt"},
      {"sub/inner", GTK_RESPONSE_CANCEL, false, "", "inner.txt", "sub/inner"},
      {"sub/inner", GTK_RESPONSE_ACCEPT, true, "sub/inner.txt", "inner.txt", "sub/inner"},
  };
  fs::create_directory(Dir / "sub");
  std::ofstream(Dir / "sub" / "inner.txt") << "x\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Answer + (c.Chosen ? " replaced" : " kept"));
    dlg.SetFileName("config.txt");
    DialogAnswerer answers(ChooserAnswers((Dir / c.Answer).string(), c.Reply, c.Typed));
    ASSERT_EQ(dlg.Execute(), c.Chosen);
    EXPECT_EQ(dlg.FileName(), c.Chosen ? (Dir / c.Expected).string() : "config.txt");
    EXPECT_EQ(Choosers(answers), 1);
    const SeenDialog& seen = answers.Seen().front();
    EXPECT_EQ(seen.Action, GTK_FILE_CHOOSER_ACTION_SAVE);
    EXPECT_EQ(seen.Title, "Config.txt speichern unter...");
    EXPECT_EQ(seen.Filters, (std::vector<std::string>{"(nur config.txt files)", "Alle Dateien (*.*)"}));
    EXPECT_EQ(seen.FileName, (Dir / "config.txt").string());
    EXPECT_TRUE(seen.AsksToOverwrite);
    const std::vector<std::string> questions = Questions(answers);
    if (c.Asked.empty()) {
      EXPECT_TRUE(questions.empty());
    } else {
      ASSERT_EQ(questions.size(), 1u);
      EXPECT_NE(questions[0].find(c.Asked), std::string::npos) << questions[0];
    }
  }
  EXPECT_EQ(std::ifstream(Dir / "exists.txt").get(), 'x');  // the dialog itself writes nothing
}

TEST_F(FileDialogs, OpenDialogReturnsTheChosenPathAndCancelKeepsTheName) {
  TOpenDialog dlg(nullptr);
  dlg.SetFilter("Texte|*.txt;*.conf|Alle|*");
  dlg.SetDefaultExt(".txt");
  dlg.SetFileName((Dir / "config.txt").string());
  {
    DialogAnswerer answers(ChooserAnswers((Dir / "notes").string()));
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.FileName(), (Dir / "notes").string());  // opening takes the file as it is
    ASSERT_FALSE(answers.Seen().empty());
    const SeenDialog& seen = answers.Seen().front();
    EXPECT_EQ(seen.Action, GTK_FILE_CHOOSER_ACTION_OPEN);
    EXPECT_EQ(seen.FileName, (Dir / "config.txt").string());
    EXPECT_EQ(seen.Filters, (std::vector<std::string>{"Texte", "Alle"}));
    EXPECT_EQ(seen.Title, ToolkitStrings::Text("Open existing file"));
  }
  {
    DialogAnswerer answers(ChooserAnswers(""));
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(Choosers(answers), 1);
    EXPECT_EQ(dlg.FileName(), (Dir / "notes").string());
  }
}

TEST_F(FileDialogs, EveryMaskOfAChoiceLetsItsFilesThrough) {
  struct Case { const char* Filter; std::string Passing; };
  const Case cases[] = {{kFilter, "config.txt "}, {"Texte|*.txt;*.conf", "a.txt a.conf config.txt "},
                        {"Texte| *.txt ; *.ini |Alle|*", "a.txt a.ini config.txt "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Filter);
    TOpenDialog dlg(nullptr);
    dlg.SetFilter(c.Filter);
    DialogAnswerer answers(ChooserAnswers(""));
    std::string passes;
    answers.WhenSeen([&passes](Gtk::Dialog& D) { passes = FirstFilterPasses(D); });
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(passes, c.Passing);
  }
}

// The dialog opens in the folder part of the proposed path (up to its last "/") and proposes the
// rest as the name: a path that ends in "/" names a folder and proposes no name.
TEST_F(FileDialogs, TheDialogOpensInTheFolderOfTheProposedPath) {
  fs::create_directory(Dir / "sub");
  const std::string dir = Dir.string(), sub = (Dir / "sub").string();
  struct Case { std::string Proposed; bool ForSaving; std::string Folder, Named; };
  const Case cases[] = {
      {"config.txt", true, dir, dir + "/config.txt"},
      {sub + "/new.txt", true, sub, sub + "/new.txt"},
      {"sub/", true, sub, ""},
      {sub + "/", true, sub, ""},
      {"/", true, "/", ""},
      {"config.txt", false, dir, dir + "/config.txt"},
      {"sub/", false, sub, ""},  // nothing in it to select
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Proposed + (c.ForSaving ? " to save" : " to open"));
    TSaveDialog save(nullptr);
    TOpenDialog open(nullptr);
    TFileDialog& dlg = c.ForSaving ? static_cast<TFileDialog&>(save) : open;
    dlg.SetFileName(c.Proposed);
    DialogAnswerer answers(ChooserAnswers(""));
    std::string folder, named;
    answers.WhenSeen([&folder, &named](Gtk::Dialog& D) {
      if (auto* chooser = dynamic_cast<Gtk::FileChooserDialog*>(&D)) {
        folder = chooser->get_current_folder();
        named = chooser->get_filename();
      }
    });
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(folder, c.Folder);
    EXPECT_EQ(named, c.Named);
  }
}

TEST(OpenURL, OnlyTheDesktopIsAskedAndNoVariableMakesItWriteAFile) {
  // An environment variable once made the opener append addresses to the file it named.
  TempFolder folder("vandrel-url");
  const fs::path log = folder.File("url.log");
  setenv("VANDREL_URL_LOG", log.c_str(), 1);
  // Nothing handles this scheme, so the desktop's answer is no.
  EXPECT_FALSE(OpenURL("vandrel-no-such-scheme://nowhere"));
  unsetenv("VANDREL_URL_LOG");
  EXPECT_FALSE(fs::exists(log));
}
