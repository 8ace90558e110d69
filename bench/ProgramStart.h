#pragma once

// The program's own start-up up to its main window: the process-wide objects, then the window.
// Without arguments GTK takes none from the command line.
void StartAsTheProgram();
void StartAsTheProgram(int& Argc, char**& Argv);
