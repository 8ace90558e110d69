/*
 * Loads gettext catalogues through TranslateToolkitStrings and checks ToolkitStrings' texts
 * afterwards. Before and after each test the fixture gives every text its original wording back,
 * walking the Originals list up to its null end; catalogues are written into a temporary folder,
 * and Texts snapshots the whole table so a failed load can be shown to change nothing. Only
 * translated, non-fuzzy, current entries apply, a missing file is ignored, and a broken or wrongly
 * encoded catalogue raises and is taken not at all.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include "Dialogs.h"
#include "TObject.h"
#include "ToolkitCatalogue.h"
#include "ToolkitStrings.h"
#include "dialogs.h"
#include "tempfolder.h"

namespace fs = std::filesystem;

namespace {
class Catalogue : public testing::Test {
protected:
  void SetUp() override {
    Reset();
    Dir = Folder.Path();
  }
  void TearDown() override { Reset(); }
  static void Reset() {
    // Mapping each original to itself undoes any translation.
    for (const char* const* o = ToolkitStrings::Originals(); *o; ++o) ToolkitStrings::SetText(*o, *o);
  }
  std::string Write(const std::string& Name, const std::string& Text) {
    std::string p = (Dir / Name).string();
    std::ofstream(p, std::ios::binary) << Text;
    return p;
  }
  static std::map<std::string, std::string> Texts() {
    std::map<std::string, std::string> m;
    for (const char* const* o = ToolkitStrings::Originals(); *o; ++o) m[*o] = ToolkitStrings::Text(*o);
    return m;
  }
  TempFolder Folder{"vandrel-po"};
  fs::path Dir;
};

// The gettext header entry: empty msgid, with a Content-Type naming the catalogue's character set.
const char* const kHeader =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
}  // namespace

TEST_F(Catalogue, TranslatedEntriesReplaceTheTextsAndTheRestKeepTheirWording) {
  // Entries in turn: translated, empty msgstr, marked fuzzy, a msgstr continued on a second line,
  // and an obsolete "#~" entry.
  std::string po = Write("lclstrconsts.xx.po", std::string(kHeader) +
                                                   "msgid \"&Yes\"\nmsgstr \"&Ja\"\n\n"
                                                   "msgid \"&No\"\nmsgstr \"\"\n\n"              // not translated
                                                   "#, fuzzy\nmsgid \"Cancel\"\nmsgstr \"Abbr.\"\n\n"  // not trusted
                                                   "msgid \"Warning\"\nmsgstr \"Warn\"\n\"ung\"\n\n"
                                                   "#~ msgid \"Error\"\n#~ msgstr \"Fehler\"\n");
  // An empty msgstr leaves the current text alone rather than going back to the original.
  ToolkitStrings::SetText("&No", "&Nee");  // what an earlier catalogue gave stays
  TranslateToolkitStrings(po);
  EXPECT_EQ(ToolkitStrings::Text("&Yes"), "&Ja");
  EXPECT_EQ(ToolkitStrings::Text("&No"), "&Nee");
  EXPECT_EQ(ToolkitStrings::Text("Cancel"), "Cancel");
  // Continuation lines are joined: "Warn" and "ung".
  EXPECT_EQ(ToolkitStrings::Text("Warning"), "Warnung");
  EXPECT_EQ(ToolkitStrings::Text("Error"), "Error");

  // Message dialogs show the new wording.
  DialogAnswerer answers({mrNo});
  // The dialog's button labels come from the texts, with the "&" markers gone; sorted below
  // because only the set is checked.
  EXPECT_EQ(MessageDlg("Frage", "Speichern?", mtConfirmation, mbYes | mbNo | mbCancel), mrNo);
  ASSERT_EQ(answers.Seen().size(), 1u);
  std::vector<std::string> buttons = answers.Seen()[0].Buttons;
  std::sort(buttons.begin(), buttons.end());
  EXPECT_EQ(buttons, (std::vector<std::string>{"Cancel", "Ja", "Nee"}));
}

TEST_F(Catalogue, CatalogueInAnotherCharacterSetIsConverted) {
  std::string po = Write("latin1.po",
                         "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n"
                         "msgid \"Confirmation\"\nmsgstr \"Best\xe4tigung\"\n");
  TranslateToolkitStrings(po);
  // The single Latin-1 byte comes out as its two-byte UTF-8 form.
  EXPECT_EQ(ToolkitStrings::Text("Confirmation"), "Best\xc3\xa4tigung");
  // A catalogue that claims UTF-8 but is not is refused whole.
  Reset();
  po = Write("false-utf8.po", std::string(kHeader) + "msgid \"&Yes\"\nmsgstr \"&Ja\"\n\n"
                                                      "msgid \"Confirmation\"\nmsgstr \"Best\xe4tigung\"\n");
  // The valid first entry is not applied either: one bad entry rejects the whole catalogue.
  EXPECT_THROW(TranslateToolkitStrings(po), Exception);
  EXPECT_EQ(ToolkitStrings::Text("&Yes"), "&Yes");
}

TEST_F(Catalogue, MissingFileChangesNothingAndABrokenOneRaises) {
  ToolkitStrings::SetText("&Yes", "&Ja");
  auto before = Texts();
  // No file at that path: no error and no change.
  EXPECT_NO_THROW(TranslateToolkitStrings((Dir / "lclstrconsts.en.po").string()));
  EXPECT_EQ(Texts(), before);
  // In turn: an unclosed quote, a line that is no entry, a msgid given twice, and non-text bytes.
  const std::string broken[] = {
      std::string(kHeader) + "msgid \"&No\"\nmsgstr \"&Nein\"\n\nmsgid \"Cancel\"\nmsgstr \"Abbrechen\n",  // open quote
      std::string(kHeader) + "msgid \"&No\"\nmsgstr \"&Nein\"\n\nthis is no catalogue\n",
      std::string(kHeader) + "msgid \"&No\"\nmsgstr \"&Nein\"\nmsgid \"&No\"\nmsgstr \"&Nö\"\n",  // duplicate
      std::string("\x7f" "ELF\x01\x02\x03\x00\xff\xfe", 10)};
  int n = 0;
  for (const std::string& text : broken) {
    SCOPED_TRACE(n);
    std::string po = Write("broken" + std::to_string(n++) + ".po", text);
    EXPECT_THROW(TranslateToolkitStrings(po), Exception);
    EXPECT_EQ(Texts(), before);  // taken whole or not at all
  }
  // A path that exists but cannot be read as a file still raises.
  EXPECT_THROW(TranslateToolkitStrings(Dir.string()), Exception);  // exists, but is a folder
  EXPECT_EQ(Texts(), before);
}

TEST_F(Catalogue, ShippedGermanCatalogueTranslatesEveryToolkitText) {
  // VANDREL_SOURCE_DIR comes from the build; the test reads the catalogue shipped with the
  // program.
  std::string po = std::string(VANDREL_SOURCE_DIR) + "/app/layouts/lclstrconsts.de.po";
  ASSERT_TRUE(fs::exists(po));
  // Mark every text; each must come back from the catalogue.
  for (const char* const* o = ToolkitStrings::Originals(); *o; ++o) ToolkitStrings::SetText(*o, "?");
  TranslateToolkitStrings(po);
  for (const char* const* o = ToolkitStrings::Originals(); *o; ++o) EXPECT_NE(ToolkitStrings::Text(*o), "?") << *o;
  EXPECT_EQ(ToolkitStrings::Text("&Yes"), "&Ja");
  EXPECT_EQ(ToolkitStrings::Text("&No"), "&Nein");
  EXPECT_EQ(ToolkitStrings::Text("Cancel"), "Abbrechen");
  EXPECT_EQ(ToolkitStrings::Text("Error"), "Fehler");
  EXPECT_EQ(ToolkitStrings::Text("Confirmation"), "Bestätigung");
}
