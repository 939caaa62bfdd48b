// Component steps: the table of component_steps.h, one InstallPackageFile each.
#include "install/component_steps.h"

#include "install/install_window.h"
#include "install/installed_record.h"
#include "install/package_file.h"
#include "install/path_routines.h"
#include "install/registrations.h"
#include "install/setup_choices.h"

namespace {

constexpr char kHelpSubfolder[] = "Help\\";

std::string InstallFolder(const SetupChoices& choices) { return AddBackslash(choices.InstallPath()); }

}  // namespace

void InstallUninstaller(const SetupChoices& choices, InstallWindow& window) {
  RegisterUninstall(InstallPackageFile(window.SetupArchive(), InstallFolder(choices), "UnSetUp.exe",
                                       "\\unsetup.exe", kHiddenAttribute));
}

void InstallArchiver(const SetupChoices& choices, InstallWindow& window) {
  WriteRecordValue(window.ProductKey(), kRecordArchiver,
                   InstallPackageFile(window.SetupArchive(), InstallFolder(choices), kArchiverFileName,
                                      "\\vellamix.exe"));
}

void InstallHelpFile(const SetupChoices& choices, InstallWindow& window) {
  WriteRecordValue(window.ProductKey(), kRecordHelpFile,
                   InstallPackageFile(window.SetupArchive(), InstallFolder(choices) + kHelpSubfolder,
                                      "Vellamix.hlp", "\\Vellamix.HLP"));
}

void InstallHelpContents(const SetupChoices& choices, InstallWindow& window) {
  WriteRecordValue(window.ProductKey(), kRecordHelpContents,
                   InstallPackageFile(window.SetupArchive(), InstallFolder(choices) + kHelpSubfolder,
                                      "Vellamix.cnt", "\\Vellamix.CNT"));
}

void InstallConsoleUnpacker(const SetupChoices& choices, InstallWindow& window) {
  WriteRecordValue(window.ProductKey(), kRecordConsoleUnpacker,
                   InstallPackageFile(window.SetupArchive(), InstallFolder(choices), "ZoDED.exe", "\\zoded.exe"));
}
