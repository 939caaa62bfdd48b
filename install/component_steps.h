// Component steps: each installable file is one entry of the embedded package "PACKAGE", written
// into the install folder by InstallPackageFile (package_file.h) and then recorded (or, for the
// uninstaller copy, registered as the uninstall command).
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

namespace install {

class InstallWindow;
class SetupChoices;


void InstallUninstaller(const SetupChoices& choices, InstallWindow& window);
void InstallArchiver(const SetupChoices& choices, InstallWindow& window);
void InstallHelpFile(const SetupChoices& choices, InstallWindow& window);
void InstallHelpContents(const SetupChoices& choices, InstallWindow& window);
void InstallConsoleUnpacker(const SetupChoices& choices, InstallWindow& window);

}  // namespace install
