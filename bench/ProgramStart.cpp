/*
 * Builds the process-wide objects in a fixed order, then initializes the application and creates
 * the main form; the two entry points differ only in whether command-line arguments reach
 * Initialize.
 */
#include "ProgramStart.h"
#include "TApplication.h"
#include "confed.h"
#include "language.h"
#include "main.h"

namespace {
void MakeObjects() {
  ConfigSetup = new TConfigSetup;
  Translator = new TTranslate;
  Application = new TApplication;
  RequireDerivedFormResource = true;
  Application->SetTitle("Vandrel");
}
}  // namespace

void StartAsTheProgram() {
  MakeObjects();
  Application->Initialize();
  Application->CreateForm(MainForm);
}

void StartAsTheProgram(int& Argc, char**& Argv) {
  MakeObjects();
  Application->Initialize(Argc, Argv);
  Application->CreateForm(MainForm);
}
