// Component steps: the table of component_steps.h, one InstallPackageFile each.
#include "install/component_steps.h"

#include "archive/archive_format.h"
#include "facts/product_facts.h"
#include "install/install_window.h"
#include "install/installed_record.h"
#include "install/package_file.h"
#include "install/path_routines.h"
#include "install/registrations.h"
#include "install/setup_choices.h"

namespace install {

using namespace archive;

namespace {

std::string InstallFolder(const SetupChoices& choices) { return AddBackslash(choices.InstallPath()); }

// Help files go in a subfolder of the install folder; the added backslash makes this folder end in
// a separator, as InstallFolder's result does.
std::string HelpFolder(const SetupChoices& choices) { return InstallFolder(choices) + kHelpFolder + "\\"; }

// Installs the entry into the folder and records it under the value name.
void InstallRecordedFile(InstallWindow& window, const std::string& folder, const char* fileName,
                         const char* entryName, const char* recordValue) {
  // InstallPackageFile runs first, as an argument, and its result is the value written under
  // recordValue in the product's key. Both calls report to the window's observer.
  WriteRecordValue(window.ProductKey(), recordValue,
                   InstallPackageFile(window.SetupArchive(), folder, fileName, entryName, 0, window.Observer()),
                   window.Observer());
}

}  // namespace

void InstallUninstaller(const SetupChoices& choices, InstallWindow& window) {
  // Unlike the recorded files, the uninstaller is installed with the hidden attribute. Its result
  // goes to RegisterUninstall instead of a record value.
  RegisterUninstall(InstallPackageFile(window.SetupArchive(), InstallFolder(choices), kUninstallerFileName,
                                       kUninstallerEntry, faHidden, window.Observer()),
                    window.Observer());
}

void InstallArchiver(const SetupChoices& choices, InstallWindow& window) {
  // The archiver and the console unpacker go straight into the install folder; the help file and
  // the help contents go into HelpFolder.
  InstallRecordedFile(window, InstallFolder(choices), kArchiverFileName, kArchiverEntry, kRecordArchiver);
}

void InstallHelpFile(const SetupChoices& choices, InstallWindow& window) {
  InstallRecordedFile(window, HelpFolder(choices), kHelpFileName, kHelpFileEntry, kRecordHelpFile);
}

void InstallHelpContents(const SetupChoices& choices, InstallWindow& window) {
  InstallRecordedFile(window, HelpFolder(choices), kHelpContentsFileName, kHelpContentsEntry, kRecordHelpContents);
}

void InstallConsoleUnpacker(const SetupChoices& choices, InstallWindow& window) {
  InstallRecordedFile(window, InstallFolder(choices), kConsoleUnpackerFileName, kConsoleUnpackerEntry,
                      kRecordConsoleUnpacker);
}

}  // namespace install
