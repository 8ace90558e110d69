/*
 * Loads interface texts from an INI language file into parallel FKeys and FTexts lists, indexed
 * both ways, along with the offered language codes and a stored default. Entry names carry a
 * language suffix: GetText looks up "Key-DE" when the language is DE, and GetKey strips the last
 * three characters back off. Every load and save first checks the file and warns when it is
 * missing. SetLanguage accepts only codes that LoadLanguages has placed in FLanguages.
 */
#include "language.h"
#include <cstdint>
#include <sys/stat.h>
#include "Dialogs.h"
#include "TFileCalls.h"
#include "TIniFile.h"
#include "ValInt.h"

TTranslate* Translator = nullptr;

namespace {
const char* const LanguagesSection = "Languages";
const char* const TranslationsSection = "Translations";

// More codes than any interface could offer; keeps an absurd count from running away.
constexpr std::int32_t MaxLanguageCount = 1000;
}  // namespace

TTranslate::TTranslate()
    : FLanguage("DE"),
      FLanguages(std::make_unique<TStringList>()),
      FKeys(std::make_unique<TStringList>()),
      FTexts(std::make_unique<TStringList>()) {}

TTranslate::~TTranslate() {
  FKeys.reset();
  FTexts.reset();
  FLanguages.reset();
}

void TTranslate::SetLanguage(const std::string& Value) {
  if (Value == FLanguage) return;
  // With no languages loaded, every code is refused and the current one stays.
  for (int i = 0; i < FLanguages->Count(); ++i)
    if (FLanguages->Get(i) == Value) {
      FLanguage = Value;
      return;
    }
}

std::string TTranslate::GetText(const std::string& Key) const {
  int found = FKeyIndex.Find(Key + "-" + FLanguage);
  return found < 0 ? std::string() : FTexts->At(found);
}

std::string TTranslate::GetKey(const std::string& Text) const {
  int found = FTextIndex.Find(Text);
  if (found < 0) return "???";
  const std::string& name = FKeys->At(found);
  // "Achtung-DE" gives "Achtung"; a name of three characters or fewer gives an empty key.
  return name.size() > 3 ? name.substr(0, name.size() - 3) : std::string();
}

bool TTranslate::FileExistsOrWarn() {
  struct stat st;
  if (stat(FFilename.c_str(), &st) == 0) return true;
  // The warning texts go through GetText, so they are empty until translations are loaded.
  MessageDlg(GetText("Achtung"), GetText("Sprachdatei nicht gefunden"), mtWarning, mbOK);
  return false;
}

void TTranslate::LoadLanguages() {
  if (!FileExistsOrWarn()) return;
  TIniFile ini(FFilename);
  FLanguages->Clear();
  std::int32_t count = ValInt(ini.ReadString(LanguagesSection, "Count", ""));
  // Only the top is clamped; a zero or negative count leaves the list empty.
  if (count > MaxLanguageCount) count = MaxLanguageCount;
  for (std::int32_t i = 1; i <= count; ++i)
    FLanguages->Add(ini.ReadString(LanguagesSection, "Language" + std::to_string(i), ""));
}

void TTranslate::LoadTranslations() {
  if (!FileExistsOrWarn()) return;
  TIniFile ini(FFilename);  // read whole first: a file that cannot be read leaves the texts in force
  // The indexes are cleared together with the lists they view, so no index points at a dropped
  // entry.
  FKeyIndex.Clear();
  FTextIndex.Clear();
  FKeys->Clear();
  FTexts->Clear();
  ini.ReadSectionTexts(TranslationsSection, *FKeys, *FTexts);
  FKeyIndex.Reserve(static_cast<size_t>(FKeys->Count()));
  FTextIndex.Reserve(static_cast<size_t>(FKeys->Count()));
  for (int i = 0; i < FKeys->Count(); ++i) {
    FKeyIndex.Add(FKeys->At(i), i);
    FTextIndex.Add(FTexts->At(i), i);
  }
}

void TTranslate::LoadDefaultLanguage() {
  if (!FileExistsOrWarn()) return;
  TIniFile ini(FFilename);
  FLanguage = ini.ReadString(LanguagesSection, "Default", "DE");
}

void TTranslate::SaveDefaultLanguage() {
  if (!FileExistsOrWarn()) return;
  TIniFile ini(FFilename, FileCalls);  // read to be rewritten: one step of the write
  // Checked before writing, so a failed write can tell whether the file already holds the
  // language.
  const bool stored = ini.ReadString(LanguagesSection, "Default", "DE") == FLanguage;
  try {
    ini.WriteString(LanguagesSection, "Default", FLanguage);
  } catch (const TIniFile::EWriteError&) {
    if (!stored) throw;  // a file that already holds the choice keeps it for the next start
  }
}
