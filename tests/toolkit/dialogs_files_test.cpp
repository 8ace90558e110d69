#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtkmm.h>
#include <unistd.h>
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

namespace fs = std::filesystem;

namespace {
// What a file chooser showed when the test answered it.
struct SeenChooser {
  int Count = 0;
  std::string Title;
  std::vector<std::string> Filters;
  std::string Proposed;  // the file named or selected when it opened
  bool AsksToOverwrite = true;
  GtkFileChooserAction Action = GTK_FILE_CHOOSER_ACTION_OPEN;
  std::string FirstFilterPasses;  // which of a few file names the first choice lets through
  std::vector<std::string> Questions;  // the chooser's own questions, such as whether to replace a file
};

// Answers the file chooser that the code under test opens: chooses Answer, or cancels when it is empty.
// A question the chooser asks gets Reply; declined, the chooser is cancelled. Typed, when given, is
// what the user types into the name field of the folder proposed, instead of going to Answer's folder.
class ChooserDriver {
public:
  explicit ChooserDriver(std::string Answer, int Reply = GTK_RESPONSE_ACCEPT, std::string Typed = "")
      : FAnswer(std::move(Answer)), FReply(Reply), FTyped(std::move(Typed)) {
    FSource = g_timeout_add(20, &Poll, this);
  }
  ~ChooserDriver() { g_source_remove(FSource); }
  const SeenChooser& Seen() const { return FSeen; }

private:
  static gboolean Poll(gpointer Self) {
    auto* me = static_cast<ChooserDriver*>(Self);
    for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
      auto* q = dynamic_cast<Gtk::MessageDialog*>(w);
      if (q && q->get_visible()) {
        gchar* text = nullptr;
        g_object_get(q->gobj(), "text", &text, nullptr);
        me->FSeen.Questions.push_back(text ? text : "");
        g_free(text);
        me->FDeclined = me->FReply != GTK_RESPONSE_ACCEPT;
        q->response(me->FReply);
        return TRUE;  // the chooser waits for the answer
      }
    }
    for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
      auto* d = dynamic_cast<Gtk::FileChooserDialog*>(w);
      if (d && d->get_visible()) me->Drive(d);
    }
    return TRUE;
  }
  void Drive(Gtk::FileChooserDialog* D) {
    if (D == FAnswered) {
      // GTK may check the name before it responds; answer again only if it is still waiting.
      if (++FTicks % 50 == 0) D->response(FAnswer.empty() || FDeclined ? Gtk::RESPONSE_CANCEL : Gtk::RESPONSE_OK);
      return;
    }
    if (D != FCurrent) {
      FCurrent = D;
      FTicks = 0;
      FDeclined = false;
    }
    if (++FTicks < 5) return;  // let it load its folder
    if (FTicks == 5) {
      ++FSeen.Count;
      FSeen.Title = D->get_title();
      FSeen.Filters.clear();
      for (const Gtk::FileFilter* f : const_cast<const Gtk::FileChooserDialog*>(D)->list_filters())
        FSeen.Filters.push_back(f->get_name());
      FSeen.Proposed = D->get_filename();
      FSeen.FirstFilterPasses.clear();
      GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(D->gobj()));
      for (const char* name : {"a.txt", "a.conf", "a.ini", "config.txt"}) {
        GtkFileFilterInfo info{};
        info.contains = GtkFileFilterFlags(GTK_FILE_FILTER_DISPLAY_NAME | GTK_FILE_FILTER_FILENAME);
        info.display_name = name;
        info.filename = name;
        if (filters && gtk_file_filter_filter(GTK_FILE_FILTER(filters->data), &info))
          FSeen.FirstFilterPasses += std::string(name) + " ";
      }
      g_slist_free(filters);
      FSeen.AsksToOverwrite = D->get_do_overwrite_confirmation();
      FSeen.Action = gtk_file_chooser_get_action(GTK_FILE_CHOOSER(D->gobj()));
      if (FAnswer.empty()) return Answer(D, Gtk::RESPONSE_CANCEL);
      // As the user does: type the name into the proposed folder, or pick the file.
      if (FSeen.Action == GTK_FILE_CHOOSER_ACTION_SAVE && !FTyped.empty()) {
        D->set_current_name(FTyped);
      } else if (FSeen.Action == GTK_FILE_CHOOSER_ACTION_SAVE) {
        D->set_current_folder(Glib::path_get_dirname(FAnswer));
        D->set_current_name(Glib::path_get_basename(FAnswer));
      } else {
        D->select_filename(FAnswer);
      }
    }
    if (D->get_filename() == FAnswer || FTicks > 200) Answer(D, Gtk::RESPONSE_OK);
  }
  void Answer(Gtk::FileChooserDialog* D, int Response) {
    FAnswered = D;
    FTicks = 0;
    D->response(Response);
  }
  Gtk::FileChooserDialog* FCurrent = nullptr;
  Gtk::FileChooserDialog* FAnswered = nullptr;
  std::string FAnswer;
  int FReply;
  std::string FTyped;
  bool FDeclined = false;
  SeenChooser FSeen;
  int FTicks = 0;
  unsigned FSource = 0;
};

class FileDialogs : public testing::Test {
protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("vandrel-dialogs-" + std::to_string(getpid()));
    fs::create_directories(Dir);
    Dir = fs::canonical(Dir);
    for (const char* n : {"config.txt", "other.txt", "notes", "exists.txt"}) std::ofstream(Dir / n) << "x\n";
    Saved = fs::current_path();
    fs::current_path(Dir);
  }
  void TearDown() override {
    fs::current_path(Saved);
    fs::remove_all(Dir);
  }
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
    ChooserDriver driver((Dir / c.Answer).string(), c.Reply, c.Typed);
    ASSERT_EQ(dlg.Execute(), c.Chosen);
    EXPECT_EQ(dlg.FileName(), c.Chosen ? (Dir / c.Expected).string() : "config.txt");
    EXPECT_EQ(driver.Seen().Count, 1);
    EXPECT_EQ(driver.Seen().Action, GTK_FILE_CHOOSER_ACTION_SAVE);
    EXPECT_EQ(driver.Seen().Title, "Config.txt speichern unter...");
    EXPECT_EQ(driver.Seen().Filters, (std::vector<std::string>{"(nur config.txt files)", "Alle Dateien (*.*)"}));
    EXPECT_EQ(driver.Seen().Proposed, (Dir / "config.txt").string());
    EXPECT_TRUE(driver.Seen().AsksToOverwrite);
    if (c.Asked.empty()) {
      EXPECT_TRUE(driver.Seen().Questions.empty());
    } else {
      ASSERT_EQ(driver.Seen().Questions.size(), 1u);
      EXPECT_NE(driver.Seen().Questions[0].find(c.Asked), std::string::npos) << driver.Seen().Questions[0];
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
    ChooserDriver driver((Dir / "notes").string());
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(dlg.FileName(), (Dir / "notes").string());  // opening takes the file as it is
    EXPECT_EQ(driver.Seen().Action, GTK_FILE_CHOOSER_ACTION_OPEN);
    EXPECT_EQ(driver.Seen().Proposed, (Dir / "config.txt").string());
    EXPECT_EQ(driver.Seen().Filters, (std::vector<std::string>{"Texte", "Alle"}));
    EXPECT_EQ(driver.Seen().Title, ToolkitStrings::Text("Open existing file"));
  }
  {
    ChooserDriver driver("");
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(driver.Seen().Count, 1);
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
    ChooserDriver driver("");
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(driver.Seen().FirstFilterPasses, c.Passing);
  }
}

TEST(OpenURL, OnlyTheDesktopIsAskedAndNoVariableMakesItWriteAFile) {
  // An environment variable once made the opener append addresses to the file it named.
  fs::path log = fs::temp_directory_path() / ("vandrel-url-" + std::to_string(getpid()) + ".log");
  fs::remove(log);
  setenv("VANDREL_URL_LOG", log.c_str(), 1);
  // Nothing handles this scheme, so the desktop's answer is no.
  EXPECT_FALSE(OpenURL("vandrel-no-such-scheme://nowhere"));
  unsetenv("VANDREL_URL_LOG");
  EXPECT_FALSE(fs::exists(log));
}
