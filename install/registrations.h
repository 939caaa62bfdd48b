// Shell and registry registration of the installed product: the archive file types and the folder
// command under HKEY_CLASSES_ROOT, the App Paths and Uninstall entries under HKEY_LOCAL_MACHINE,
// and the closing record values. Every value is a registry string; the program path handed to
// the file-type, folder-command and App Paths routines is stored lower-cased (ASCII letters only),
// the uninstaller path as built.
#pragma once

#include <cstdint>
#include <string>

namespace win { class TRegIniFile; }

namespace install {

class InstallObserver;
class SetupChoices;

// The values the Uninstall entry (kUninstallKey, facts/product_facts.h) holds, in the order they are
// written: strings, then the numbers. EstimatedSize comes last, at the end of the installation.
inline constexpr char kUninstallDisplayName[] = "DisplayName";
inline constexpr char kUninstallString[] = "UninstallString";
inline constexpr char kUninstallDisplayIcon[] = "DisplayIcon";
inline constexpr char kUninstallPublisher[] = "Publisher";
inline constexpr char kUninstallInstallLocation[] = "InstallLocation";
inline constexpr char kUninstallDisplayVersion[] = "DisplayVersion";
inline constexpr char kUninstallQuietString[] = "QuietUninstallString";
inline constexpr char kUninstallNoModify[] = "NoModify";            // 1: the entry offers no "Change"
inline constexpr char kUninstallNoRepair[] = "NoRepair";            // 1: the entry offers no "Repair"
inline constexpr char kUninstallEstimatedSize[] = "EstimatedSize";  // KB of what was installed
// Every value of the entry, as Remove all deletes them.
inline constexpr const char* kUninstallValues[] = {
    kUninstallDisplayName,   kUninstallString,   kUninstallDisplayIcon, kUninstallPublisher,
    kUninstallInstallLocation, kUninstallDisplayVersion, kUninstallQuietString, kUninstallNoModify,
    kUninstallNoRepair,      kUninstallEstimatedSize};
// The uninstaller's switch that makes it ask nothing (the quiet uninstall command). The Programs
// list shows the product's version, kProductVersion (facts/product_facts.h).
inline constexpr char kUninstallerQuietSwitch[] = "/S";
// The archive types' content type, and the key of the folder command (below HKEY_CLASSES_ROOT).
inline constexpr char kArchiveContentType[] = "application/x-compressed";
inline constexpr char kFolderVerbKey[] = "\\Directory\\shell\\vellamix";

// Every routine tells the observer of each value it writes.

// Registers ".vma" and ".vmt" to open in the program; true when done, raises when a value cannot
// be written.
bool RegisterFileTypes(const std::string& programPath, InstallObserver& observer);
// Registers the folder command "&Упаковать..." that runs the program with " /fi "; true when done.
bool RegisterFolderVerb(const std::string& programPath, InstallObserver& observer);
// The App Paths key of the file for the platform family (1: Windows 95/98, 2: NT); empty for any
// other family.
std::string AppPathsKey(unsigned long platformId, const std::string& fileName);
// Fills the App Paths entry of the program when that key already exists; false when it does not
// or the platform family has none.
bool RegisterAppPath(const std::string& programPath, InstallObserver& observer);
// Writes the Uninstall entry for the uninstaller copy (all its values but EstimatedSize); raises
// when a value cannot be written.
void RegisterUninstall(const std::string& uninstallerPath, InstallObserver& observer);
// The size of the installation in KB (rounded up) for the Uninstall entry: the files the record
// of the product key names, and the uninstaller copy in the install folder.
uint32_t InstalledSizeKb(win::TRegIniFile& productKey, const std::string& installFolder);
// The last install step: the Explorer integration that was chosen, the App Paths entry, the
// Uninstall entry's EstimatedSize, and the record values "Root Directory" and "Setup Location".
void RegisterInstallation(const SetupChoices& choices, win::TRegIniFile& productKey, InstallObserver& observer);

}  // namespace install
