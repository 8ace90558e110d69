#include <gtest/gtest.h>
#include <filesystem>
#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <vector>
#include "TIniFile.h"
#include "accesslist.h"
#include "filefaults.h"
#include "tempfolder.h"
#include "testfiles.h"

namespace fs = std::filesystem;

namespace {
class IniFile : public testing::Test {
protected:
  void SetUp() override {
    Dir = FFolder.Path();
    ASSERT_FALSE(Dir.empty());
    Path = (Dir / "language.conf").string();
  }

  size_t EntriesInDir() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()));
  }

  TempFolder FFolder{"vandrel-ini"};
  fs::path Dir;
  std::string Path;
};

const std::string BOM = "\xEF\xBB\xBF";
const std::string Messy =
    "[Languages]\r\n"
    "\tCount = 2 \r\n"
    "; Count=9\n"
    "\n"
    "[ Spaced ]\n"
    "Key=outer\n"
    "[Translations]\n"
    "Datei-DE = Datei\n"
    "Formel-EN=a=b = c\n"
    "Quoted-EN=\"with quotes\"\n"
    "datei-de=second\n"
    "no equals sign here\n"
    "=text without name\n"
    "Gr\xC3\xB6\xC3\x9F" "e-DE=umlaut\n"
    "[languages]\n"
    "Count=5\n"
    "[TRANSLATIONS]\n"
    "Late-DE=never\n";
}  // namespace

TEST_F(IniFile, ReadsSectionsAndEntriesByTheFileRules) {
  WriteFile(Path, BOM + Messy);
  TIniFile ini(Path);
  struct Case { const char* Section; const char* Ident; const char* Expected; };
  const Case cases[] = {
      {"Languages", "Count", "2"},              // BOM skipped, CR and tabs trimmed, first section wins
      {"LANGUAGES", "count", "2"},              // ASCII case ignored in both names
      {"Translations", "DATEI-de", "Datei"},    // first entry of a matching name wins
      {"Translations", "Formel-EN", "a=b = c"}, // split at the first "="
      {"Translations", "Quoted-EN", "\"with quotes\""},
      {"Translations", "Gr\xC3\xB6\xC3\x9F" "e-DE", "umlaut"},
      {"Translations", "GR\xC3\x96\xC3\x9F" "E-DE", "-"},  // non-ASCII letters must be equal
      {"Translations", "Late-DE", "-"},         // a second section of the name is never read
      {"Translations", "", "-"},                // nameless entries are never found
      {"Translations", "no equals sign here", "-"},
      {" Spaced ", "Key", "outer"},             // the header's name is taken unchanged
      {"Spaced", "Key", "-"},
      {"Languages", "; Count", "-"},            // comments are no entries
      {"Missing", "Count", "-"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ini.ReadString(c.Section, c.Ident, "-"), c.Expected) << c.Section << " / " << c.Ident;
}

TEST_F(IniFile, ListsASectionWithDuplicatesAndNamelessEntries) {
  WriteFile(Path, Messy);
  TIniFile ini(Path);
  TStringList names{"stale"};
  ini.ReadSection("translations", names);
  EXPECT_EQ(names.ToVector(), (std::vector<std::string>{"Datei-DE", "Formel-EN", "Quoted-EN", "datei-de", "", "",
                                                         "Gr\xC3\xB6\xC3\x9F" "e-DE"}));
  ini.ReadSection("Nowhere", names);
  EXPECT_EQ(names.Count(), 0);
}

TEST_F(IniFile, SectionTextsAreWhatReadStringGivesForEachListedName) {
  WriteFile(Path, Messy);
  TIniFile ini(Path);
  TStringList names{"stale"}, texts{"stale"}, listed;
  ini.ReadSectionTexts("translations", names, texts);
  ini.ReadSection("translations", listed);
  EXPECT_EQ(names.ToVector(), listed.ToVector());
  ASSERT_EQ(texts.Count(), names.Count());
  for (int i = 0; i < names.Count(); ++i) EXPECT_EQ(texts[i], ini.ReadString("Translations", names[i], "")) << names[i];
  EXPECT_EQ(texts[3], texts[0]);  // a later duplicate of another case reads the first one's text
  ini.ReadSectionTexts("Nowhere", names, texts);
  EXPECT_EQ(names.Count() + texts.Count(), 0);
}

TEST_F(IniFile, MissingFileReadsEmptyAndUnreadableOneThrows) {
  TIniFile missing(Path);
  EXPECT_EQ(missing.ReadString("Languages", "Count", "none"), "none");
  EXPECT_THROW(TIniFile{Dir.string()}, Exception);  // a directory exists but cannot be read
}

TEST_F(IniFile, WriteRewritesTheWholeFileNormalised) {
  struct Case { const char* Name; std::string Before; std::string After; };
  const Case cases[] = {
      {"messy file",
       BOM + "junk line\n  other=junk\n ; first comment \nkept=before header\n\n" + Messy,
       BOM + "; first comment\nkept=before header\n"
       "[Languages]\nCount=2\n; Count=9\nDefault=EN\n\n"
       "[ Spaced ]\nKey=outer\n\n"
       "[Translations]\nDatei-DE=Datei\nFormel-EN=a=b = c\nQuoted-EN=\"with quotes\"\ndatei-de=second\n"
       "=no equals sign here\n=text without name\nGr\xC3\xB6\xC3\x9F" "e-DE=umlaut\n\n"
       "[languages]\nCount=5\n\n[TRANSLATIONS]\nLate-DE=never\n"},
      {"entry replaced in place, name kept",
       "[x]\na=1\n[LANGUAGES]\n DEFAULT = DE \nz=2\n", "[x]\na=1\n\n[LANGUAGES]\nDEFAULT=EN\nz=2\n"},
      {"no section", "; only a comment\n[Translations]\nA-DE=a", "; only a comment\n[Translations]\nA-DE=a\n\n[Languages]\nDefault=EN\n"},
      {"empty file", "", "[Languages]\nDefault=EN\n"},
      {"BOM only", BOM, BOM + "[Languages]\nDefault=EN\n"},
  };
  for (const Case& c : cases) {
    WriteFile(Path, c.Before);
    TIniFile(Path).WriteString("Languages", "Default", "EN");
    EXPECT_EQ(ReadFile(Path), c.After) << c.Name;
    EXPECT_EQ(TIniFile(Path).ReadString("languages", "default", ""), "EN") << c.Name;
  }
}

TEST_F(IniFile, WriteKeepsPermissionsAndLinksAndLeavesNoTemporaryFile) {
  std::string real = (Dir / "real.conf").string();
  WriteFile(real, "[Languages]\nDefault=DE\n");
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  fs::create_symlink(real, Path);
  TIniFile(Path).WriteString("Languages", "Default", "EN");
  EXPECT_TRUE(fs::is_symlink(Path));
  EXPECT_EQ(ReadFile(real), "[Languages]\nDefault=EN\n");
  struct stat st {};
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(EntriesInDir(), 2u);
}

TEST_F(IniFile, FailedWriteThrowsAndCreatesNothing) {
  // A directory that is a file stops the write even for root.
  std::string blocker = (Dir / "plain").string();
  WriteFile(blocker, "untouched");
  TIniFile ini(blocker + "/language.conf");
  EXPECT_THROW(ini.WriteString("Languages", "Default", "EN"), Exception);
  EXPECT_EQ(ReadFile(blocker), "untouched");
  EXPECT_EQ(EntriesInDir(), 1u);
}

namespace {
// The store's file calls counted, and made to fail or end the process at a chosen step.
class IniFileCalls : public IniFile {
protected:
  FileFaults Faults;
  // A file long enough that a write cut in half shows.
  const std::string Old = "[Languages]\nDefault=DE\n\n[Translations]\n" + std::string(5000, ';') + "\n";
  const std::string New = "[Languages]\nDefault=EN\n\n[Translations]\n" + std::string(5000, ';') + "\n";
};
}  // namespace

// Only root could tell a folder that takes no new file from one that does; the seam stands in.
TEST_F(IniFileCalls, AFolderThatTakesNoNewFileFailsTheWriteAndLeavesTheFileAlone) {
  for (int error : {EACCES, EROFS, EPERM}) {
    SCOPED_TRACE(std::strerror(error));
    WriteFile(Path, Old);
    Faults.Reset();
    TIniFile(Path).WriteString("Languages", "Default", "EN");
    const int create = Faults.FirstStep("create");
    const int steps = Faults.Count();
    ASSERT_GE(create, 1) << "the store made no new file";

    WriteFile(Path, Old);
    Faults.Reset(create, 0, error);
    try {
      TIniFile(Path).WriteString("Languages", "Default", "EN");
      ADD_FAILURE() << "the write succeeded in a folder that took no new file";
    } catch (const TIniFile::EWriteError& e) {
      EXPECT_EQ(e.FileName(), Path);
      EXPECT_EQ(e.Error(), error);
    }
    Faults.Reset();
    EXPECT_EQ(ReadFile(Path), Old);
    EXPECT_EQ(EntriesInDir(), 1u);

    // Killed at any later step, the file is never half rewritten.
    for (int n = create + 1; n <= steps + 1; ++n) {
      WriteFile(Path, Old);
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        Faults.Reset(create, n, error);
        try {
          TIniFile(Path).WriteString("Languages", "Default", "EN");
        } catch (const Exception&) {
        }
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_EQ(ReadFile(Path), Old) << "killed at step " << n;
    }
  }
}

TEST_F(IniFileCalls, AWriteFailingOrKilledAtAnyCallLeavesTheOldOrTheNewFile) {
  WriteFile(Path, Old);
  Faults.Reset();
  TIniFile(Path).WriteString("Languages", "Default", "EN");
  ASSERT_EQ(ReadFile(Path), New);
  const std::vector<std::string> names = Faults.Names();
  const size_t rename = static_cast<size_t>(std::find(names.begin(), names.end(), "rename") - names.begin());
  ASSERT_LT(rename, names.size());

  for (int n = 1; n <= static_cast<int>(names.size()); ++n) {
    const std::string where = names[static_cast<size_t>(n - 1)] + " failing at step " + std::to_string(n);
    WriteFile(Path, Old);
    Faults.Reset(n);
    EXPECT_THROW(TIniFile(Path).WriteString("Languages", "Default", "EN"), TIniFile::EWriteError) << where;
    Faults.Reset();
    // Only a failure after the rename (the folder not flushed) finds the new text in place.
    EXPECT_EQ(ReadFile(Path), static_cast<size_t>(n - 1) > rename ? New : Old) << where;
    EXPECT_EQ(EntriesInDir(), 1u) << where;
  }
  for (int n = 1; n <= static_cast<int>(names.size()) + 1; ++n) {
    const std::string where = "killed at step " + std::to_string(n);
    WriteFile(Path, Old);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Faults.Reset(0, n);
      TIniFile(Path).WriteString("Languages", "Default", "EN");
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string text = ReadFile(Path);
    EXPECT_TRUE(text == Old || text == New) << where << ": " << text.size() << " bytes";
    TIniFile(Path).WriteString("Languages", "Default", "DE");  // the next store clears what the killed one left
    EXPECT_EQ(ReadFile(Path), Old) << where;
    EXPECT_EQ(EntriesInDir(), 1u) << where;
  }
}

// Storing the language keeps who may read and write the file, as a save of the configuration does.
TEST_F(IniFile, AStoreKeepsTheAccessListAndAttributesOfTheFile) {
  const std::string access = "u::rw-,u:daemon:r--,g::r--,m::r--,o::---";
  WriteFile(Path, "[Languages]\nDefault=DE\n");
  if (SetAccessList(Path, access) == ENOTSUP) GTEST_SKIP() << "the test folder's file system has no access lists";
  ASSERT_EQ(setxattr(Path.c_str(), "user.vandrel.origin", "package", 7, 0), 0) << std::strerror(errno);
  TIniFile(Path).WriteString("Languages", "Default", "EN");
  EXPECT_EQ(ReadFile(Path), "[Languages]\nDefault=EN\n");
  EXPECT_EQ(AccessListOf(Path), access);
  EXPECT_EQ(AttributeOf(Path, "user.vandrel.origin"), "package");
}

// A link whose target is missing (a disk not mounted) or cannot be read stays a link: the store is refused.
TEST_F(IniFileCalls, AStoreThroughALinkThatCannotBeResolvedIsRefusedAndLeavesTheLink) {
  const std::string target = (Dir / "elsewhere.conf").string();
  for (bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "target missing" : "reading the link fails");
    fs::remove(Path);
    fs::remove(target);
    if (!missing) WriteFile(target, Old);
    ASSERT_EQ(symlink("elsewhere.conf", Path.c_str()), 0);
    Faults.Reset();
    if (!missing) Faults.SetFault([](const FileCall& C) { return C.Name == "realpath" ? EIO : 0; });
    EXPECT_THROW(TIniFile(Path).WriteString("Languages", "Default", "EN"), TIniFile::EWriteError);
    Faults.SetFault(nullptr);
    EXPECT_TRUE(fs::is_symlink(Path));
    EXPECT_EQ(fs::exists(target), !missing);
    if (!missing) {
      EXPECT_EQ(ReadFile(target), Old);
    }
    EXPECT_EQ(EntriesInDir(), missing ? 1u : 2u);
  }
}
