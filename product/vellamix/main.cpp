// vellamix: the archiver's command line (on Linux; on Windows Vellamix.exe is the archiver window,
// which carries out the same command lines, window/win_main.cpp).
#include "product/vellamix/archiver_program.h"

using namespace cli;
using namespace vellamix;

int main(int argc, char** argv) { return RunProgram(kArchiverProgram, argc, argv); }
