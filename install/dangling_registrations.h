// The registrations that still name a removed program: the archive file types, the folder command
// and the App Paths entry the setup wrote (registrations.h). Remove all leaves them in place; the
// uninstaller, once the program's file is gone, takes away those that still name it, and leaves
// every one that another program has taken over since. Each routine tells the observer of each key
// and value it removes.
#pragma once

#include <string>

namespace install {

class InstallObserver;

// For each archive type whose class (Vellamix.VMA, Vellamix.VMT) opens with the program: deletes
// the class key, and, when the extension's key still names that class, the extension's two
// values and then the extension's key if nothing else is left in it.
void RemoveFileTypesNaming(const std::string& program, InstallObserver& observer);
// Deletes the folder command's key when its command runs the program.
void RemoveFolderVerbNaming(const std::string& program, InstallObserver& observer);
// Deletes the App Paths entry of the program's file name (under either platform family's key)
// when its default value is the program.
void RemoveAppPathsNaming(const std::string& program, InstallObserver& observer);

}  // namespace install
