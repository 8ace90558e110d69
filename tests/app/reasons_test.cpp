// The reason of a failed save in the program's language, and the check before a save that tells a
// file it cannot open as it tells one it cannot read.
#include <gtk/gtk.h>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "TActionList.h"
#include "TFileCalls.h"
#include "filefaults.h"
#include "mainform_fixture.h"
#include "testfiles.h"

namespace {
// The reasons a user meets when opening and saving, each with its key in the language file.
struct ReasonRow {
  int Error;
  const char* Key;
};
const ReasonRow kReasons[] = {
    {EACCES, "Grund-Keine Berechtigung"},  {EPERM, "Grund-Nicht erlaubt"},
    {ENOENT, "Grund-Nicht vorhanden"},     {EISDIR, "Grund-Ist ein Ordner"},
    {ENOTDIR, "Grund-Kein Ordner"},        {EROFS, "Grund-Nur lesbar"},
    {ENOSPC, "Grund-Kein Platz"},          {EDQUOT, "Grund-Kontingent erschöpft"},
    {EIO, "Grund-Ein-Ausgabefehler"},      {ENAMETOOLONG, "Grund-Name zu lang"},
    {EEXIST, "Grund-Schon vorhanden"},     {EMLINK, "Grund-Zu viele Verweise"},
    {EBUSY, "Grund-Belegt"},               {ENOTSUP, "Grund-Nicht unterstützt"},
};
// Errors the language file does not word: the system's text stands.
const int kOtherErrors[] = {EXDEV, ELOOP, ETXTBSY};
}  // namespace

class ReasonsTest : public MainFormTest {
protected:
  void SetUp() override {
    MainFormTest::SetUp();
    Dir = FFolder.Path();
    ASSERT_FALSE(Dir.empty());
    File = Dir + "/config.txt";
    WriteFile(File, "gpu_mem=96\n");
    F->OpenConfig(File);
    F->ShowPage("Speicher");
  }
  std::string Tr(const std::string& Key) const { return Translator->GetText(Key); }

  // Ctrl+S with the new file beside config.txt refused with Error; the dialogs it showed.
  std::vector<SeenDialog> SaveWithNewFileRefused(int Error) {
    FileFaults faults;
    faults.SetFault([Error](const FileCall& C) { return C.Name == "create" ? Error : 0; });
    DialogAnswerer ok({mrOK});
    F->ActionSaveConfig->Execute();
    return ok.Seen();
  }

  TempFolder FFolder{"vandrel-reasons"};
  std::string Dir, File;
};

// Each reason a user meets is worded by the language file, in German and in English; any other
// error keeps the system's text. The file stays as it was.
TEST_F(ReasonsTest, EveryReasonOfASaveIsToldInTheLanguageInForce) {
  UserSets("gpu_mem", "128");
  std::map<std::string, std::set<std::string>> told;  // each key's texts over both languages
  for (const char* language : {"DE", "EN"}) {
    SCOPED_TRACE(language);
    (std::string(language) == "DE" ? F->ActionLanguageDE : F->ActionLanguageEN)->Execute();
    PumpEvents(30);
    ASSERT_EQ(Translator->Language(), language);
    auto expect = [&](int Error, const std::string& Reason) {
      SCOPED_TRACE(std::strerror(Error));
      const std::vector<SeenDialog> seen = SaveWithNewFileRefused(Error);
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].Message, Tr("Msg-SpeichernFehler") + "\n\r" + File + "\n" + Dir + "\n" + Reason);
      EXPECT_EQ(seen[0].Type, GTK_MESSAGE_WARNING);
      EXPECT_EQ(ReadFile(File), "gpu_mem=96\n");
    };
    for (const ReasonRow& r : kReasons) {
      const std::string text = Tr(r.Key);
      EXPECT_FALSE(text.empty()) << r.Key;
      EXPECT_NE(text, std::strerror(r.Error)) << r.Key;
      told[r.Key].insert(text);
      expect(r.Error, text);
    }
    for (int error : kOtherErrors) expect(error, std::strerror(error));
  }
  // A text of its own in each language, and no two reasons alike.
  std::set<std::string> all;
  for (const auto& [key, texts] : told) {
    EXPECT_EQ(texts.size(), 2u) << key << " reads the same in German and English";
    all.insert(texts.begin(), texts.end());
  }
  EXPECT_EQ(all.size(), 2 * std::size(kReasons));
}

// The file cannot be opened for the check whether another program has changed it: the user is asked
// about it with the reason, as for a file that cannot be read, not told of a change; No, the default,
// keeps the file.
TEST_F(ReasonsTest, AFileThatCannotBeOpenedForTheCheckIsAskedAboutWithTheReason) {
  UserSets("gpu_mem", "128");
  struct Case {
    int Error;
    const char* Reason;
    int Answer;
  };
  const Case cases[] = {{EACCES, "Grund-Keine Berechtigung", DialogAnswerer::PressEnter},
                        {EIO, "Grund-Ein-Ausgabefehler", mrNo},
                        {EPERM, "Grund-Nicht erlaubt", mrYes}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::strerror(c.Error));
    std::vector<SeenDialog> seen;
    {
      FileFaults faults;
      bool failed = false;  // only the check's open: a save let go opens the file again
      faults.SetFault([&](const FileCall& Call) {
        if (failed || Call.Name != "open" || Call.Path != File) return 0;
        failed = true;
        return c.Error;
      });
      DialogAnswerer answer({c.Answer});
      F->ActionSaveConfig->Execute();
      seen = answer.Seen();
      EXPECT_TRUE(failed) << "the check never opened the file";
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Title, Tr("DateiSpeichern"));
    EXPECT_EQ(seen[0].Message, Tr("Msg-DateiNichtLesbar") + "\n\r" + File + "\n" + Tr(c.Reason));
    EXPECT_EQ(seen[0].Type, GTK_MESSAGE_QUESTION);
    EXPECT_EQ(seen[0].Buttons.size(), 2u);
    EXPECT_EQ(ReadFile(File), c.Answer == mrYes ? "gpu_mem=128\n" : "gpu_mem=96\n");
  }
  // Saved once the user said so: the next save asks nothing.
  UserSets("gpu_mem", "32");
  DialogAnswerer none;
  F->ActionSaveConfig->Execute();
  PumpEvents(30);
  EXPECT_TRUE(none.Seen().empty()) << none.Seen().front().Message;
  EXPECT_EQ(ReadFile(File), "gpu_mem=32\n");
}
