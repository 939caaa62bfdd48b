// Component steps: the table of component_steps.h, one InstallPackageFile each.
#include "install/component_steps.h"

#include "archive/archive_format.h"
#include "install/install_window.h"
#include "install/installed_record.h"
#include "install/package_file.h"
#include "install/path_routines.h"
#include "install/product_names.h"
#include "install/registrations.h"
#include "install/setup_choices.h"

namespace {

std::string InstallFolder(const SetupChoices& choices) { return AddBackslash(choices.InstallPath()); }

std::string HelpFolder(const SetupChoices& choices) { return InstallFolder(choices) + kHelpFolder + "\\"; }

}  // namespace

void InstallUninstaller(const SetupChoices& choices, InstallWindow& window) {
  RegisterUninstall(InstallPackageFile(window.SetupArchive(), InstallFolder(choices), kUninstallerFileName,
                                       kUninstallerEntry, faHidden));
}

void InstallArchiver(const SetupChoices& choices, InstallWindow& window) {
  WriteRecordValue(window.ProductKey(), kRecordArchiver,
                   InstallPackageFile(window.SetupArchive(), InstallFolder(choices), kArchiverFileName,
                                      kArchiverEntry));
}

void InstallHelpFile(const SetupChoices& choices, InstallWindow& window) {
  WriteRecordValue(window.ProductKey(), kRecordHelpFile,
                   InstallPackageFile(window.SetupArchive(), HelpFolder(choices), kHelpFileName, kHelpFileEntry));
}

void InstallHelpContents(const SetupChoices& choices, InstallWindow& window) {
  WriteRecordValue(window.ProductKey(), kRecordHelpContents,
                   InstallPackageFile(window.SetupArchive(), HelpFolder(choices), kHelpContentsFileName,
                                      kHelpContentsEntry));
}

void InstallConsoleUnpacker(const SetupChoices& choices, InstallWindow& window) {
  WriteRecordValue(window.ProductKey(), kRecordConsoleUnpacker,
                   InstallPackageFile(window.SetupArchive(), InstallFolder(choices), kConsoleUnpackerFileName,
                                      kConsoleUnpackerEntry));
}
