#pragma once
#include <memory>
#include <string>
#include "TStringIndex.h"
#include "TObject.h"
#include "TStrings.h"

// Serves every interface text from the language file: the text of a key in the current
// language and the key of a text, the offered languages and the stored default language.
class TTranslate : public TObject {
public:
  TTranslate();
  ~TTranslate() override;
  TTranslate(const TTranslate&) = delete;
  TTranslate& operator=(const TTranslate&) = delete;

  const std::string& Language() const { return FLanguage; }
  // Takes the code only if it is one of Languages.
  void SetLanguage(const std::string& Value);
  const std::string& Filename() const { return FFilename; }
  void SetFilename(const std::string& Value) { FFilename = Value; }
  const TStringList& Languages() const { return *FLanguages; }

  // The key's text in the current language, or empty.
  std::string GetText(const std::string& Key) const;
  // The key of the first entry, of any language, that holds Text, or "???".
  std::string GetKey(const std::string& Text) const;

  // Each file operation warns and does nothing when the file is missing; a file that
  // cannot be read throws EReadError, one that cannot be written Exception.
  void LoadLanguages();
  // Keeps the texts loaded before when the file cannot be read.
  void LoadTranslations();
  void LoadDefaultLanguage();
  // Reads the file anew (EReadError) and writes the language in force into it; fails with
  // TIniFile::EWriteError only where the file does not already hold the language.
  void SaveDefaultLanguage();

private:
  // Whether the file exists; shows the missing-file warning when it does not.
  bool FileExistsOrWarn();

  std::string FLanguage;
  std::string FFilename;
  std::unique_ptr<TStringList> FLanguages;
  std::unique_ptr<TStringList> FKeys;
  std::unique_ptr<TStringList> FTexts;
  // The first entry of each name and of each text, made once per load; the keys view FKeys and FTexts.
  TStringIndex FKeyIndex, FTextIndex;
};

// The one translator of the run; the program entry creates and frees it.
extern TTranslate* Translator;
