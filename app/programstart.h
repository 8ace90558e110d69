#pragma once
#include "TApplication.h"

// The program's start in one place. The program takes every step (RunProgram), and so does the
// benchmark's start-up child; the tests, the benchmark and the fuzz targets take the steps up to GTK
// (the fuzz support's StartGtk) or up to the main window, and the benchmark ends with FreeProgramObjects.

// The setup, the translator and a new application titled "Vandrel", in place of any application
// before it; OnError, when set, replaces the application's error dialog.
void CreateProgramObjects(TApplication::TExceptionEvent OnError = nullptr);
// The process-wide objects, GTK with the command line (unless it runs already), then the main window.
void StartProgram(int& Argc, char**& Argv, TApplication::TExceptionEvent OnError = nullptr);
void StartProgram();
// The whole program: the start, the about box, the event loop until the main window closes, the end.
int RunProgram(int Argc, char** Argv);
// Frees the application with its windows, the translator and the setup.
void FreeProgramObjects();
