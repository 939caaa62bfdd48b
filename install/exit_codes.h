// The exit codes of the setup and of the uninstaller when they run with switches, for the scripts
// that start them. The wizard, and the uninstaller started without switches, end with 0.
#pragma once

namespace install {

enum TExitCode : int {
  kExitDone = 0,              // the installation or removal ran to its end (or /? was shown)
  kExitBadCommandLine = 1,    // an unknown switch, a bad or missing value, switches that clash
  kExitCodePageRefused = 2,   // the system's ANSI code page is not 1251
  kExitFailed = 3,            // a step of the installation or removal failed (the log names it)
  kExitAlreadyInstalled = 4,  // installing, but an installation is recorded: remove it first
  kExitNothingToRemove = 5,   // removing, but no installation is recorded
};

}  // namespace install
