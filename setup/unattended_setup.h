// The setup run by its switches: /? shows them, a refused command line says why, and /SILENT or
// /VERYSILENT install (or, with /REMOVE, remove) through the same install driver and Remove all
// as the wizard, with the choices of the switches and a window of their own (unattended_window.h).
// Under /VERYSILENT no window and no message box ever appears; under /SILENT only the progress
// window. Whatever stops a run is written to standard error and to the log, and the exit code
// (install/exit_codes.h) says what it was.
#pragma once

#include "setup/setup_switches.h"

namespace setup {

// Runs any action but the wizard; gives the exit code.
int RunWithSwitches(const TSetupSwitches& switches);

}  // namespace setup
