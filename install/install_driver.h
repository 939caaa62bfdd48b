// RunInstallation: the install driver started by "Готово" on the last wizard page. It runs the
// component steps, the shortcut stage and the registrations strictly in sequence, advancing the
// progress bar by 20 after each stage, and ends with the completion box and the window's closing.
//
// Progress positions after each stage (help ticked / not ticked):
//   uninstaller 20/20, archiver 40/40, help files 80/40, console unpacker 100/60, shortcuts 120/80.
//
// An error of any step ends the driver at that step: the later steps do not run, nothing written
// is undone, and the error passes to the caller (the window's standard error box). The busy cursor
// is restored on every path.
#pragma once

namespace install {

class InstallWindow;
class SetupChoices;

// The position the driver adds to the progress bar after a stage, and the bar's range (six stages).
inline constexpr int kProgressStep = 20;
inline constexpr int kProgressRange = 6 * kProgressStep;

void RunInstallation(const SetupChoices& choices, InstallWindow& window);

}  // namespace install
