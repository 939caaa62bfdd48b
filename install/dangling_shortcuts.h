// The shortcuts that still point at a removed program. The setup puts its link "Архиватор
// Vellamix.lnk" on the desktop and in one menu folder (shortcuts.h); Remove all leaves them. The
// uninstaller, once the program's file is gone, deletes each such link found in those places whose
// target (read through the shell's link object) is the program; a link of that name that points
// elsewhere stays. COM must be initialised on the calling thread.
#pragma once

#include <string>

namespace install {

class InstallObserver;

// Deletes the setup's links to the program from the desktop, the Start menu, the Programs folder
// and its "Стандартные" folder; the observer hears of each link deleted. A shell folder that
// cannot be resolved is passed over.
void RemoveShortcutsTo(const std::string& program, InstallObserver& observer);

}  // namespace install
