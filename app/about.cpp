/*
 * Handlers of the about box. FormCreate reads the program's version information into LabelVersion,
 * then shows the application title and icon. The Ok button closes the box, and the link label
 * opens the program's web page, choosing the English path when the language is "EN". The global
 * FileVerInfo points at the reader only while it is read.
 */
#include "about.h"
#include <memory>
#include "TApplication.h"
#include "TFileVersionInfo.h"
#include "TImage.h"
#include "TLabel.h"
#include "language.h"
#include "websites.h"

TAboutForm* AboutForm = nullptr;
TFileVersionInfo* FileVerInfo = nullptr;

void TAboutForm::FormCreate(TObject*) {
  // The reader is freed whatever happens; a failure goes on to the error report.
  std::unique_ptr<TFileVersionInfo> reader(new TFileVersionInfo(nullptr));
  FileVerInfo = reader.get();
  try {
    FileVerInfo->ReadFileInfo();
    LabelVersion->SetCaption("Version " + FileVerInfo->VersionStrings().Values("FileVersion"));
  } catch (...) {
    // Cleared before the rethrow so the global does not outlive the reader that the unique_ptr
    // frees.
    FileVerInfo = nullptr;
    throw;
  }
  FileVerInfo = nullptr;
  reader.reset();
  Label1->SetCaption(Application->Title());
  Image1->SetPictureFromApplicationIcon();
}

void TAboutForm::Button1Click(TObject*) { Close(); }

void TAboutForm::Label3Click(TObject*) {
  OpenWebPage(std::string(WebSites::Program) + (Translator->Language() == "EN" ? "/vandrel-en" : "/vandrel"));
}
