/*
 * Tests TTranslate against language files written into a temporary folder: it reads language
 * codes, a default language and "Name-CODE" text entries, looks texts up by name and names by
 * text, and rewrites the file when the default language is saved. DialogAnswerer answers with OK
 * and records every dialog, and TearDown compares their count with ExpectedDialogs, so a test that
 * expects warnings must set that count. Failures are provoked with a missing file, a folder, a
 * file size limit and permissions checked as another user.
 */
#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include "Dialogs.h"
#include "EReadError.h"
#include "dialogs.h"
#include "TIniFile.h"
#include "language.h"
#include "otheruser.h"
#include "tempfolder.h"
#include "testfiles.h"
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
constexpr int WarningType = 1;  // GTK's message type of a warning dialog

// UTF-8 byte order mark; the save test expects it to stay at the start of the rewritten file.
const std::string BOM = "\xEF\xBB\xBF";
// The sample holds on purpose: Datei entries differing only in case, an empty value, an entry "Ab"
// with no language suffix, spaces around a name and value, and a second [Translations] section
// whose entry is never read.
const std::string Sample =
    "[Languages]\n"
    "Count=2\n"
    "Language1=DE\n"
    "Language2=EN\n"
    "Default=EN\n"
    "[Translations]\n"
    "Achtung-DE=Achtung\n"
    "Achtung-EN=Attention\n"
    "Sprachdatei nicht gefunden-DE=Sprachdatei fehlt\n"
    "Sprachdatei nicht gefunden-EN=Language file missing\n"
    "Datei-DE=Datei\n"
    "datei-EN=lower file\n"
    "Datei-en=wrong code case\n"
    "DATEI-EN=upper file\n"
    "Leer-EN=\n"
    "Hilfe-EN=Help\n"
    "Help-EN=Help\n"
    "Ende-DE=Help\n"
    "Ab=Short\n"
    " Formel-EN = a = b \n"
    "Zitat-EN=\"quoted\"\n"
    "Markup-EN=<b>%s</b> & more\n"
    "[Translations]\n"
    "Datei-EN=never read\n";

class Translate : public testing::Test {
protected:
  void SetUp() override {
    Dir = FFolder.Path();
    ASSERT_FALSE(Dir.empty());
    Path = (Dir / "language.conf").string();
    // Only sets the path; nothing is read until a Load call.
    T.SetFilename(Path);
  }
  void TearDown() override {
    // Runs after every test, so a test that shows no warning fails if one appears.
    EXPECT_EQ(Dialogs.Seen().size(), ExpectedDialogs) << "warning dialogs shown";
  }
  void LoadAll() {
    T.LoadLanguages();
    T.LoadDefaultLanguage();
    T.LoadTranslations();
  }

  // Five OK answers, more than the four that any test here needs.
  DialogAnswerer Dialogs{{mrOK, mrOK, mrOK, mrOK, mrOK}};
  size_t ExpectedDialogs = 0;
  TempFolder FFolder{"vandrel-lang"};
  fs::path Dir;
  std::string Path;
  TTranslate T;
};
}  // namespace

TEST_F(Translate, StartsEmptyInGerman) {
  EXPECT_EQ(T.Language(), "DE");
  EXPECT_EQ(T.Languages().Count(), 0);
  EXPECT_EQ(T.GetText("Datei"), "");
  EXPECT_EQ(T.GetKey(""), "???");
  EXPECT_EQ(TTranslate().Filename(), "");
  // SetLanguage ignores a code that is not in Languages, and that list is still empty here.
  T.SetLanguage("EN");  // nothing offered yet
  EXPECT_EQ(T.Language(), "DE");
}

TEST_F(Translate, GetTextMatchesTheEntryNameExactly) {
  WriteFile(Path, Sample);
  LoadAll();
  // The Default=EN entry made English the current language.
  ASSERT_EQ(T.Language(), "EN");
  struct Case { const char* Key; const char* Text; };
  const Case cases[] = {
      {"Datei", ""},         // only datei-EN, Datei-en and DATEI-EN exist: never the key itself
      {"datei", "lower file"},
      {"DATEI", "lower file"},  // a name differing only in ASCII case gets the first one's text
      {"Leer", ""},
      {"Fehlt", ""},
      {"Formel", "a = b"},
      {"Zitat", "\"quoted\""},
      {"Markup", "<b>%s</b> & more"},
  };
  for (const Case& c : cases) EXPECT_EQ(T.GetText(c.Key), c.Text) << c.Key;
  T.SetLanguage("DE");
  // Datei-DE matches exactly, so the German lookup finds it.
  EXPECT_EQ(T.GetText("Datei"), "Datei");
}

TEST_F(Translate, GetKeyFindsTheFirstEntryOfAnyLanguage) {
  WriteFile(Path, Sample);
  // Only the translations are loaded, with no language chosen, yet GetKey searches the entries of
  // every language.
  T.LoadTranslations();
  struct Case { const char* Text; const char* Key; };
  const Case cases[] = {
      {"Help", "Hilfe"},          // Help-EN and Ende-DE hold it too, later
      {"Datei", "Datei"},
      {"Attention", "Achtung"},
      {"", "Leer"},               // the first entry written with nothing after "="
      {"Short", ""},              // a name of three bytes or fewer leaves no key
      {"upper file", "???"},      // the duplicate name took the first one's text
      {"never read", "???"},
      {"nothing", "???"},
  };
  // The expected keys are the entry names without their "-XX" suffix.
  for (const Case& c : cases) EXPECT_EQ(T.GetKey(c.Text), c.Key) << c.Text;
  WriteFile(Path, "[Translations]\nA-DE=x\n");
  T.LoadTranslations();  // a reload replaces everything
  // After the reload the only text is "x", so neither an old text nor the empty text is found.
  EXPECT_EQ(T.GetKey("Help"), "???");
  EXPECT_EQ(T.GetKey(""), "???");
}

TEST_F(Translate, SetLanguageTakesOnlyAnOfferedCode) {
  WriteFile(Path, Sample);
  T.LoadLanguages();
  ASSERT_EQ(T.Languages().ToVector(), (std::vector<std::string>{"DE", "EN"}));
  // Codes are matched exactly: lowercase, unknown, empty or space-padded codes leave DE in force.
  for (const char* code : {"en", "FR", "", "EN "}) {
    T.SetLanguage(code);
    EXPECT_EQ(T.Language(), "DE") << code;
  }
  T.SetLanguage("EN");
  EXPECT_EQ(T.Language(), "EN");
  // SetLanguage only changes the choice in memory.
  EXPECT_EQ(ReadFile(Path), Sample);  // the file is not touched
}

TEST_F(Translate, LanguageListFollowsCount) {
  struct Case { const char* Count; size_t Codes; };
  // Count takes the prefixes $, 0x, X, % and & and a leading plus sign. Zero, negative, malformed
  // or out-of-range values give no codes, while a large valid value gives 1000 codes.
  const Case cases[] = {
      {"count=2", 2}, {"COUNT=3", 3}, {"Count=$3", 3}, {"Count=0x3", 3}, {"Count=X3", 3},
      {"Count=%11", 3}, {"Count=&3", 3}, {"Count=+003", 3}, {"Count=0", 0}, {"Count=-2", 0},
      {"Count=3a", 0}, {"Count=two", 0}, {"Count=", 0}, {"", 0}, {"Count=$FFFFFFFF", 0},
      {"Count=99999999999", 0}, {"Count=2147483647", 1000}, {"Count=$7FFFFFFF", 1000},
  };
  for (const Case& c : cases) {
    // Lower- and upper-case section and key names show that these are found regardless of ASCII
    // case.
    WriteFile(Path, std::string("[languages]\n") + c.Count + "\nlanguage1=DE\nLANGUAGE2=EN\n");
    T.LoadLanguages();
    std::vector<std::string> codes = T.Languages().ToVector();
    ASSERT_EQ(codes.size(), c.Codes) << c.Count;
    std::vector<std::string> expected = {"DE", "EN"};
    expected.resize(c.Codes);  // entries beyond the file's give empty codes
    EXPECT_EQ(codes, expected) << c.Count;
  }
}

TEST_F(Translate, DefaultLanguageIsTakenAsStored) {
  WriteFile(Path, Sample);
  T.LoadLanguages();
  struct Case { const char* File; const char* Language; };
  // The default is kept as written, even when it is lowercase, not offered or empty; without a
  // Default entry the language becomes DE.
  const Case cases[] = {
      {"[LANGUAGES]\nDEFAULT=en\n", "en"},
      {"[Languages]\nDefault=FR\n", "FR"},
      {"[Languages]\nDefault=\n", ""},
      {"[Languages]\nCount=2\n", "DE"},
  };
  for (const Case& c : cases) {
    // Resetting to EN before each case makes the fall back to DE in the last case visible.
    T.SetLanguage("EN");
    WriteFile(Path, c.File);
    T.LoadDefaultLanguage();
    EXPECT_EQ(T.Language(), c.Language) << c.File;
  }
}

TEST_F(Translate, MissingFileWarnsAtEachOperationAndChangesNothing) {
  WriteFile(Path, Sample);
  LoadAll();
  // Removing the file after a full load makes each of the four following calls show one warning.
  fs::remove(Path);
  T.LoadLanguages();
  T.LoadDefaultLanguage();
  T.LoadTranslations();
  T.SaveDefaultLanguage();
  ExpectedDialogs = 4;
  ASSERT_EQ(Dialogs.Seen().size(), 4u);
  for (const SeenDialog& d : Dialogs.Seen()) {
    EXPECT_EQ(d.Title, "Attention");  // texts loaded earlier, in the current language
    EXPECT_EQ(d.Message, "Language file missing");
    EXPECT_EQ(d.Type, WarningType);
    EXPECT_EQ(d.Buttons.size(), 1u);
  }
  EXPECT_FALSE(fs::exists(Path));  // never created
  EXPECT_EQ(T.Language(), "EN");
  EXPECT_EQ(T.Languages().Count(), 2);
  EXPECT_EQ(T.GetText("Formel"), "a = b");
}

TEST_F(Translate, WarningBeforeAnyLoadHasEmptyTexts) {
  // With no file name and nothing loaded, the warning's title and message come from empty
  // translations.
  T.SetFilename("");
  T.LoadTranslations();
  ExpectedDialogs = 1;
  ASSERT_EQ(Dialogs.Seen().size(), 1u);
  EXPECT_EQ(Dialogs.Seen()[0].Title, "");
  EXPECT_EQ(Dialogs.Seen()[0].Message, "");
}

TEST_F(Translate, UnreadableFileThrows) {
  WriteFile(Path, Sample);
  LoadAll();
  T.SetFilename(Dir.string());  // exists, but a directory cannot be read as a file
  EXPECT_THROW(T.LoadLanguages(), Exception);
  EXPECT_THROW(T.LoadDefaultLanguage(), Exception);
  EXPECT_THROW(T.SaveDefaultLanguage(), Exception);
  EXPECT_EQ(T.Languages().Count(), 2);
  EXPECT_EQ(T.Language(), "EN");
  EXPECT_EQ(T.GetText("Formel"), "a = b");
  // A directory read as the language file must give EReadError with the file name and EISDIR as
  // errno.
  try {
    T.LoadTranslations();
    ADD_FAILURE() << "a folder was read as the language file";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.FileName(), Dir.string());
    EXPECT_EQ(e.Error(), EISDIR);
  }
  EXPECT_EQ(T.GetText("Formel"), "a = b");  // the texts in force stay whole
  EXPECT_EQ(T.GetKey("a = b"), "Formel");
}

TEST_F(Translate, SaveDefaultLanguageStoresTheCodeAndNormalisesTheFile) {
  // The input has a BOM, a line before any section, a comment, blank lines, spaces around "=", and
  // a line with no "=".
  WriteFile(Path, BOM + "stray\n; Sprachdatei\n\n[Translations]\n  Datei-EN =  File \nkein Gleichheitszeichen\n\n\n"
      "[Languages]\nCount = 2\nLanguage1=DE\nLanguage2=EN\n; ende\n");
  T.LoadLanguages();
  T.SetLanguage("EN");
  T.SaveDefaultLanguage();
  // The stray line before the first section is dropped, the BOM and comments stay, names and
  // values are trimmed, the line without "=" becomes an entry with an empty name, blank lines
  // change as shown, and Default=EN is added at the end of [Languages].
  EXPECT_EQ(ReadFile(Path), BOM + "; Sprachdatei\n[Translations]\nDatei-EN=File\n=kein Gleichheitszeichen\n\n"
                   "[Languages]\nCount=2\nLanguage1=DE\nLanguage2=EN\n; ende\nDefault=EN\n");
  // A second instance reads the saved Default back from the rewritten file.
  TTranslate other;
  other.SetFilename(Path);
  other.LoadDefaultLanguage();
  EXPECT_EQ(other.Language(), "EN");
}

TEST_F(Translate, FailedSaveKeepsTheFileAsItWas) {
  // The 200 semicolons make the file larger than the 64-byte limit set below, so rewriting it must
  // run into that limit.
  const std::string before = Sample + std::string(200, ';') + "\n";
  WriteFile(Path, before);
  LoadAll();
  // A file size limit makes the write fail halfway, as a full disk would, even for root.
  rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 64;
  // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; with the signal
  // ignored, the write fails with an error instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  T.SetLanguage("DE");
  EXPECT_THROW(T.SaveDefaultLanguage(), Exception);
  // The limit and the signal handler are restored before the checks, so later writes are not cut
  // short.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(ReadFile(Path), before);
  EXPECT_EQ(T.Language(), "DE");
  // Apart from the language file, no file is left in the folder after the failed save.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

TEST_F(Translate, StoringFollowsTheLanguageFilesOwnPermissions) {
  struct Case {
    const char* Name;
    fs::perms File, Folder;
    const char* Language;
    int Result;  // 0 stored or kept, 1 failed with the file layer's error
  };
  const Case cases[] = {
      // Not the user's to write: not replaced, whatever the folder allows.
      {"read-only file", fs::perms(0444), fs::perms(0777), "DE", 1},
      // Writable, in a folder that takes no new file: never rewritten in place, so not stored.
      {"writable file in a closed folder", fs::perms(0666), fs::perms(0555), "DE", 1},
      // The file holds the choice already: it is kept for the next start, nothing to report.
      {"read-only file holding the choice", fs::perms(0444), fs::perms(0555), "EN", 0},
  };
  for (const Case& c : cases) {
    WriteFile(Path, Sample);
    LoadAll();
    T.SetLanguage(c.Language);
    fs::permissions(Path, c.File);
    fs::permissions(Dir, c.Folder);
    // The lambda returns 0 or 1 for the two expected outcomes, and 2 or 3 when the language
    // changed or the error named another file or errno.
    int result = AsOtherUser([&] {
      try {
        T.SaveDefaultLanguage();
        return T.Language() == c.Language ? 0 : 2;
      } catch (const TIniFile::EWriteError& e) {
        return T.Language() == c.Language && e.FileName() == Path && e.Error() == EACCES ? 1 : 3;
      }
    });
    // Gives the folder back its owner rights before the checks, so the next case can write in it.
    fs::permissions(Dir, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(result, c.Result) << c.Name;
    EXPECT_EQ(ReadFile(Path), Sample) << c.Name;
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1) << c.Name;
    struct stat st {};
    ASSERT_EQ(stat(Path.c_str(), &st), 0);
    // The save leaves the file's permission bits as the case set them.
    EXPECT_EQ(fs::perms(st.st_mode & 0777), c.File) << c.Name;
  }
}
