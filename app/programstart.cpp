/*
 * Creates the setup, the translator and the application, starts GTK and the main window, runs the
 * event loop and then frees these objects, leaving their globals null.
 */
#include "programstart.h"
#include "about.h"
#include "confed.h"
#include "language.h"
#include "main.h"

void CreateProgramObjects(TApplication::TExceptionEvent OnError) {
  ConfigSetup = new TConfigSetup;
  Translator = new TTranslate;
  // Any earlier application is deleted first, so a second start gets a fresh one.
  delete Application;
  Application = new TApplication;
  Application->OnException = std::move(OnError);
  RequireDerivedFormResource = true;
  Application->SetTitle("Vandrel");
}

void StartProgram(int& Argc, char**& Argv, TApplication::TExceptionEvent OnError) {
  CreateProgramObjects(std::move(OnError));
  Application->Initialize(Argc, Argv);
  Application->CreateForm(MainForm);
}

void StartProgram() {
  int argc = 0;
  char** argv = nullptr;
  StartProgram(argc, argv);
}

int RunProgram(int Argc, char** Argv) {
  try {
    StartProgram(Argc, Argv);
    Application->CreateForm(AboutForm);
  } catch (const std::exception& e) {
    Application->HandleException(e);
  }
  // The event loop runs only once a main window exists; otherwise the objects are still freed.
  if (MainForm) Application->Run();
  FreeProgramObjects();
  return 0;
}

void FreeProgramObjects() {
  delete Translator;
  Translator = nullptr;
  delete ConfigSetup;
  ConfigSetup = nullptr;
  delete Application;
  Application = nullptr;
  // Freed with the application.
  MainForm = nullptr;
  AboutForm = nullptr;
}
