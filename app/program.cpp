// Program entry: the start, the windows and the event loop are in programstart.
#include "programstart.h"

int main(int argc, char** argv) { return RunProgram(argc, argv); }
