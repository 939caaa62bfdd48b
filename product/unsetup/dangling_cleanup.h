// What the uninstaller removes after Remove all: Remove all leaves the file types, the folder
// command, the App Paths entry and the links in place on purpose (the wizard's "Удалить &все" keeps
// doing so), but the uninstaller is how people remove programs, and after it nothing should point
// at the program it removed. So, once Remove all has run to its end and the archiver's file is
// gone, the uninstaller also deletes the setup's links to it, the archive types and the folder
// command that still run it, an App Paths entry that names it, the emptied publisher folder and
// the emptied keys above the product key. Whatever now points elsewhere stays.
#pragma once

#include <string>

namespace install { class InstallObserver; }

namespace unsetup {

// The install folder of the recorded installation (the record's "Root Directory", else the
// Uninstall entry's "InstallLocation"); empty when neither is there. Read before Remove all, which
// deletes both.
std::string RecordedInstallFolder();
// The cleanup after a completed Remove all of the installation in the folder. Nothing that names
// the archiver is touched while its file is still there (it was in use, or the folder is unknown).
void RemoveWhatPointsAtRemovedProgram(const std::string& installFolder, install::InstallObserver& observer);

}  // namespace unsetup
