// Program entry: the two process-wide objects, the two windows and the event loop.
#include "TApplication.h"
#include "about.h"
#include "confed.h"
#include "language.h"
#include "main.h"

int main(int argc, char** argv) {
  ConfigSetup = new TConfigSetup;
  Translator = new TTranslate;
  Application = new TApplication;
  RequireDerivedFormResource = true;
  Application->SetTitle("Vandrel");
  Application->Initialize(argc, argv);
  try {
    Application->CreateForm(MainForm);
    Application->CreateForm(AboutForm);
  } catch (const std::exception& e) {
    Application->HandleException(e);
  }
  if (MainForm) Application->Run();
  delete Translator;
  Translator = nullptr;
  delete ConfigSetup;
  ConfigSetup = nullptr;
  delete Application;
  Application = nullptr;
  return 0;
}
