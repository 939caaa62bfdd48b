// Component steps: each installable file is one entry of the embedded package "PACKAGE", written
// into the install folder by InstallPackageFile and then recorded (or, for the uninstaller copy,
// registered as the uninstall command).
//
//   step                     entry             target                   afterwards
//   InstallUninstaller       \unsetup.exe      UnSetUp.exe (hidden)     RegisterUninstall
//   InstallArchiver          \vellamix.exe     Vellamix.exe             record "EXE"
//   InstallHelpFile          \Vellamix.HLP     Help\Vellamix.hlp        record "HLP"
//   InstallHelpContents      \Vellamix.CNT     Help\Vellamix.cnt        record "CNT"
//   InstallConsoleUnpacker   \zoded.exe        ZoDED.exe                record "CON"
#pragma once

#include <cstdint>
#include <string>

class InstallWindow;
class SetupChoices;
class TCompress;
class TStream;

// Makes the target folder, loads the package resource afresh and writes the entry to
// folder + fileName (ExtractPackageEntry). Returns the target path.
std::string InstallPackageFile(TCompress& archive, const std::string& folder, const std::string& fileName,
                               const std::string& entryName, uint16_t addedAttributes = 0);
// Expands the entry from the package (read from its start) and writes it to targetPath, replacing
// any file of that name, with the entry's date as last-write time and its attributes plus
// addedAttributes. Raises "Невозможно создать файл '%s'." when the file cannot be created, and a
// list-index error (before creating anything) when the package has no such entry.
void ExtractPackageEntry(TCompress& archive, TStream& package, const std::string& targetPath,
                         const std::string& entryName, uint16_t addedAttributes);

void InstallUninstaller(const SetupChoices& choices, InstallWindow& window);
void InstallArchiver(const SetupChoices& choices, InstallWindow& window);
void InstallHelpFile(const SetupChoices& choices, InstallWindow& window);
void InstallHelpContents(const SetupChoices& choices, InstallWindow& window);
void InstallConsoleUnpacker(const SetupChoices& choices, InstallWindow& window);
