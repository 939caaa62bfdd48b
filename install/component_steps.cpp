// Component steps. The package is loaded from the program's resources and scanned afresh by every
// step; nothing is cached between steps.
#include "install/component_steps.h"

#include "archive/compress.h"
#include "archive/make_directory_path.h"
#include "archive/win/open_archive_resource.h"
#include "install/install_window.h"
#include "install/installed_record.h"
#include "install/path_routines.h"
#include "install/registrations.h"
#include "install/setup_choices.h"
#include "rtl/stream.h"

namespace {

constexpr char kPackageResource[] = "PACKAGE";
constexpr char kHelpSubfolder[] = "Help\\";

std::string InstallFolder(const SetupChoices& choices) { return AddBackslash(choices.InstallPath()); }

}  // namespace

std::string InstallPackageFile(TCompress& archive, const std::string& folder, const std::string& fileName,
                               const std::string& entryName, uint16_t addedAttributes) {
  MakeDirectoryPath(folder);
  TMemoryStream package;
  LoadArchiveResource(kPackageResource, package);
  const std::string targetPath = folder + fileName;
  ExtractPackageEntry(archive, package, targetPath, entryName, addedAttributes);
  return targetPath;
}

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
