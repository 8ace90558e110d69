// The translator's loads of a language file, checked against the file's own ini reading.
#include <cstdint>
#include <string>
#include <vector>
#include "FuzzSupport.h"
#include "TIniFile.h"
#include "TStrings.h"
#include "ValInt.h"
#include "language.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  WriteScratch(std::string(reinterpret_cast<const char*>(Data), Size));
  TTranslate t;
  t.SetFilename(ScratchFile());
  t.LoadLanguages();
  t.LoadTranslations();
  t.LoadDefaultLanguage();
  TIniFile ini(ScratchFile());

  // The offered languages: the count in the number syntax of the panels, at most a thousand.
  std::int32_t count = ValInt(ini.ReadString("Languages", "Count", ""));
  if (count < 0) count = 0;
  if (count > 1000) count = 1000;
  std::vector<std::string> languages;
  for (std::int32_t i = 1; i <= count; ++i) languages.push_back(ini.ReadString("Languages", "Language" + std::to_string(i), ""));
  FUZZ_CHECK(t.Languages().ToVector() == languages,
             "languages: " + std::to_string(t.Languages().Count()) + " read, " + std::to_string(count) + " in the file");
  FUZZ_CHECK(t.Language() == ini.ReadString("Languages", "Default", "DE"), "default language " + Escaped(t.Language()));

  TStringList names;
  ini.ReadSection("Translations", names);
  for (int i = 0; i < names.Count(); ++i) {
    const std::string name = names.Get(i), text = ini.ReadString("Translations", name, "");
    // The reverse lookup names the first entry, of any language, that holds the text.
    int first = 0;
    while (ini.ReadString("Translations", names.Get(first), "") != text) ++first;
    std::string firstName = names.Get(first);
    std::string key = firstName.size() > 3 ? firstName.substr(0, firstName.size() - 3) : std::string();
    FUZZ_CHECK(t.GetKey(text) == key, "GetKey(" + Escaped(text) + ") = " + Escaped(t.GetKey(text)) + ", not " +
                                          Escaped(key));
    // A key's text in the current language is the text of the first entry of exactly that name.
    if (name.size() > 3) {
      std::string k = name.substr(0, name.size() - 3);
      std::string want;
      for (int j = 0; j < names.Count(); ++j)
        if (names.Get(j) == k + "-" + t.Language()) {
          want = ini.ReadString("Translations", names.Get(j), "");
          break;
        }
      FUZZ_CHECK(t.GetText(k) == want, "GetText(" + Escaped(k) + ") = " + Escaped(t.GetText(k)) + ", not " +
                                           Escaped(want));
    }
  }
  const std::string stranger = "\x01 held by no entry";
  bool held = false;
  for (int i = 0; i < names.Count(); ++i) held = held || ini.ReadString("Translations", names.Get(i), "") == stranger;
  if (!held) FUZZ_CHECK(t.GetKey(stranger) == "???", "a text that no entry holds has the key " + Escaped(t.GetKey(stranger)));
  return 0;
}
