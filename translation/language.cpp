#include "language.h"
#include <cstdint>
#include <sys/stat.h>
#include "Dialogs.h"
#include "TIniFile.h"

TTranslate* Translator = nullptr;

namespace {
const char* const LanguagesSection = "Languages";
const char* const TranslationsSection = "Translations";

// More codes than any interface could offer; keeps an absurd count from running away.
constexpr std::int32_t MaxLanguageCount = 1000;

// A whole number in the same syntax as the setting panels' number conversion: optional sign,
// base prefix ("$", "x", "0x" hex, "%" binary, "&" octal), digits to the end; anything else is 0.
std::int32_t CountValue(const std::string& S) {
  if (S.size() > 255) return 0;
  size_t i = 0, n = S.size();
  while (i < n && (S[i] == ' ' || S[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (S[i] == '-' || S[i] == '+')) negative = S[i++] == '-';
  unsigned base = 10;
  if (i < n) {
    char c = S[i];
    if (c == '$' || c == 'x' || c == 'X') { base = 16; ++i; }
    else if (c == '%') { base = 2; ++i; }
    else if (c == '&') { base = 8; ++i; }
    else if (c == '0' && i + 1 < n && (S[i + 1] == 'x' || S[i + 1] == 'X')) { base = 16; i += 2; }
  }
  while (i + 1 < n && S[i] == '0') ++i;
  if (i >= n) return 0;
  const std::uint64_t limit = base == 10 ? (negative ? 2147483648ULL : 2147483647ULL) : 4294967295ULL;
  std::uint64_t m = 0;
  for (; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(S[i]);
    if (c == 0) break;
    unsigned d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else return 0;
    if (d >= base) return 0;
    m = m * base + d;
    if (m > limit) return 0;
  }
  std::uint32_t u = static_cast<std::uint32_t>(m);
  if (negative) u = 0u - u;
  return static_cast<std::int32_t>(u);
}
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
  for (int i = 0; i < FLanguages->Count(); ++i)
    if (FLanguages->Get(i) == Value) {
      FLanguage = Value;
      return;
    }
}

std::string TTranslate::GetText(const std::string& Key) const {
  auto found = FKeyIndex.find(Key + "-" + FLanguage);
  return found == FKeyIndex.end() ? std::string() : FTexts->Get(found->second);
}

std::string TTranslate::GetKey(const std::string& Text) const {
  auto found = FTextIndex.find(Text);
  if (found == FTextIndex.end()) return "???";
  std::string name = FKeys->Get(found->second);
  return name.size() > 3 ? name.substr(0, name.size() - 3) : std::string();
}

bool TTranslate::LanguageFileExists() {
  struct stat st;
  if (stat(FFilename.c_str(), &st) == 0) return true;
  MessageDlg(GetText("Achtung"), GetText("Sprachdatei nicht gefunden"), mtWarning, mbOK);
  return false;
}

void TTranslate::LoadLanguages() {
  if (!LanguageFileExists()) return;
  TIniFile ini(FFilename);
  FLanguages->Clear();
  std::int32_t count = CountValue(ini.ReadString(LanguagesSection, "Count", ""));
  if (count > MaxLanguageCount) count = MaxLanguageCount;
  for (std::int32_t i = 1; i <= count; ++i)
    FLanguages->Add(ini.ReadString(LanguagesSection, "Language" + std::to_string(i), ""));
}

void TTranslate::LoadTranslations() {
  if (!LanguageFileExists()) return;
  FKeys->Clear();
  FTexts->Clear();
  FKeyIndex.clear();
  FTextIndex.clear();
  TIniFile ini(FFilename);
  ini.ReadSectionTexts(TranslationsSection, *FKeys, *FTexts);
  for (int i = 0; i < FKeys->Count(); ++i) {
    FKeyIndex.emplace(FKeys->Get(i), i);
    FTextIndex.emplace(FTexts->Get(i), i);
  }
}

void TTranslate::LoadDefaultLanguage() {
  if (!LanguageFileExists()) return;
  TIniFile ini(FFilename);
  FLanguage = ini.ReadString(LanguagesSection, "Default", "DE");
}

void TTranslate::SaveDefaultLanguage() {
  if (!LanguageFileExists()) return;
  TIniFile ini(FFilename);
  ini.WriteString(LanguagesSection, "Default", FLanguage);
}
