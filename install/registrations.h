// Shell and registry registration of the installed product: the archive file types and the folder
// command under HKEY_CLASSES_ROOT, the App Paths and Uninstall entries under HKEY_LOCAL_MACHINE,
// and the closing record values. Every value is a registry string; the program path handed to
// the file-type, folder-command and App Paths routines is stored lower-cased (ASCII letters only),
// the uninstaller path as built.
#pragma once

#include <string>

class SetupChoices;
class TRegIniFile;

// The values the Uninstall entry (kUninstallKey, product_names.h) holds, in the order they are
// written.
inline constexpr char kUninstallDisplayName[] = "DisplayName";
inline constexpr char kUninstallString[] = "UninstallString";
inline constexpr char kUninstallDisplayIcon[] = "DisplayIcon";
inline constexpr char kUninstallPublisher[] = "Publisher";
inline constexpr char kUninstallInstallLocation[] = "InstallLocation";

// Registers ".vma" and ".vmt" to open in the program; true when done, raises when a value cannot
// be written.
bool RegisterFileTypes(const std::string& programPath);
// Registers the folder command "&Упаковать..." that runs the program with " /fi "; true when done.
bool RegisterFolderVerb(const std::string& programPath);
// The App Paths key of the file for the platform family (1: Windows 95/98, 2: NT); empty for any
// other family.
std::string AppPathsKey(unsigned long platformId, const std::string& fileName);
// Fills the App Paths entry of the program when that key already exists; false when it does not
// or the platform family has none.
bool RegisterAppPath(const std::string& programPath);
// Writes the Uninstall entry for the uninstaller copy; raises when a value cannot be written.
void RegisterUninstall(const std::string& uninstallerPath);
// The last install step: the Explorer integration that was chosen, the App Paths entry, and the
// record values "Root Directory" and "Setup Location".
void RegisterInstallation(const SetupChoices& choices, TRegIniFile& productKey);
