// See dangling_cleanup.h. The program's path is built as the setup built it for its links and
// registrations: the install folder and "Vellamix.exe".
#include "product/unsetup/dangling_cleanup.h"

#include <windows.h>

#include "facts/product_facts.h"
#include "install/dangling_registrations.h"
#include "install/dangling_shortcuts.h"
#include "install/empty_parents.h"
#include "install/installed_record.h"
#include "install/path_routines.h"
#include "install/registered_program.h"
#include "install/registrations.h"
#include "win/com_apartment.h"

namespace unsetup {

using namespace install;
using namespace win;

// The per-user record's root directory is read first, and the machine-wide Uninstall entry's
// InstallLocation is read only when that first read gives an empty string.
std::string RecordedInstallFolder() {
  const std::string root = RegisteredText(HKEY_CURRENT_USER, kRecordKeyPath, kRecordRootDirectory);
  return !root.empty() ? root : RegisteredText(HKEY_LOCAL_MACHINE, kUninstallKey, kUninstallInstallLocation);
}

// An empty folder skips every file check, so only the emptied keys above the product key are
// removed.
void RemoveWhatPointsAtRemovedProgram(const std::string& installFolder, InstallObserver& observer) {
  if (!installFolder.empty()) {
    const std::string program = AddBackslash(installFolder) + kArchiverFileName;
    // While the archiver's file can still be found, the shortcuts, file types, folder verb and App
    // Paths entry are all left alone. The emptied publisher folder and the keys are still tried.
    if (GetFileAttributesA(program.c_str()) == INVALID_FILE_ATTRIBUTES) {
      // The apartment lives until the end of this block, so all four removals below run inside it.
      TComApartment apartment;
      RemoveShortcutsTo(program, observer);
      RemoveFileTypesNaming(program, observer);
      RemoveFolderVerbNaming(program, observer);
      RemoveAppPathsNaming(program, observer);
    }
    RemoveEmptyPublisherFolder(installFolder, observer);
  }
  RemoveEmptyKeysAboveProduct(observer);
}

}  // namespace unsetup
