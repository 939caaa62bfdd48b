// Remove all, step by step: files first (each record value is removed only when its file was
// deleted, so a file in use stays recorded until the product key goes), then the completion
// message (shown even when deleting stopped on an error, which then passes on), then the registry:
// the record when no file value is left, the product key when it has no "EXE" of its own, and the
// Uninstall entry. Keys that cannot be opened are passed over.
#include "install/remove_all.h"

#include <windows.h>

#include <exception>

#include "install/install_window.h"
#include "install/installed_record.h"
#include "install/path_routines.h"
#include "install/product_names.h"
#include "install/registrations.h"
#include "install/setup_messages.h"
#include "win/registry.h"

namespace {

constexpr char kConfirmText[] = "Вы действительно хотите удалить все установленные компоненты ?";
constexpr char kNoRecordText[] = "Ошибка удаления всех компонентов Vellamix.\r\nОтсутствуют сведения об установке.";
constexpr char kCompletedText[] = "Удаление всех компонентов завершено.";
constexpr char kHelpIndexExtension[] = ".GID";

// Deletes the file a record value names; the value goes only when the file went.
void DeleteRecordedFile(TRegistry& record, const char* valueName) {
  const std::string path = record.ReadString(valueName);
  if (path.empty()) return;
  if (DeleteFileA(path.c_str())) record.DeleteValue(valueName);
}

// Step 3: the recorded files, the uninstaller copy and the emptied folders.
void DeleteRecordedFiles(TRegistry& record) {
  DeleteRecordedFile(record, kRecordArchiver);
  DeleteRecordedFile(record, kRecordConsoleUnpacker);
  const std::string helpFile = record.ReadString(kRecordHelpFile);
  if (!helpFile.empty()) {
    // The help system's index, made beside the help file when it was first opened.
    DeleteFileA((ExtractFilePath(helpFile) + FileNameWithoutExt(helpFile) + kHelpIndexExtension).c_str());
    DeleteRecordedFile(record, kRecordHelpFile);
  }
  DeleteRecordedFile(record, kRecordHelpContents);
  const std::string root = record.ReadString(kRecordRootDirectory);
  if (!root.empty()) {
    RemoveDirectoryA((root + kHelpFolder).c_str());
    DeleteFileA((root + kUninstallerFileName).c_str());
    RemoveDirectoryA(root.c_str());
  }
  record.DeleteValue(kRecordSetupLocation);
}

bool NoFileRecorded(TRegistry& record) {
  for (const char* name : {kRecordHelpFile, kRecordHelpContents, kRecordArchiver, kRecordConsoleUnpacker})
    if (!record.ReadString(name).empty()) return false;
  return true;
}

}  // namespace

TRemoveAllResult RemoveAll(RemovalWindow& window) {
  const HWND owner = window.OwnerWindow();
  if (SetupMessageBox(owner, kConfirmText, MB_YESNO | MB_ICONWARNING) != IDYES) return TRemoveAllResult::kDeclined;

  TRegistry registry;
  registry.SetRootKey(HKEY_CURRENT_USER);
  if (!registry.OpenKey(kRecordKeyPath, false)) {
    SetupMessageBox(owner, kNoRecordText, MB_OK | MB_ICONERROR);
    return TRemoveAllResult::kNoRecord;
  }

  // The completion message follows the deletions however they ended; an error that cut them
  // short is reported after it and ends Remove all there.
  std::exception_ptr failure;
  try {
    DeleteRecordedFiles(registry);
  } catch (...) {
    failure = std::current_exception();
  }
  SetupMessageBox(owner, kCompletedText, MB_OK | MB_ICONINFORMATION);
  if (failure) std::rethrow_exception(failure);

  if (NoFileRecorded(registry)) {
    registry.CloseKey();
    registry.DeleteKey(kRecordKeyPath);
  }
  registry.CloseKey();
  if (registry.OpenKey(kProductKeyPath, false) && registry.ReadString(kRecordArchiver).empty()) {
    registry.CloseKey();
    registry.DeleteKey(kProductKeyPath);
  }

  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  if (registry.OpenKey(kUninstallKey, false)) {
    for (const char* name : {kUninstallDisplayName, kUninstallString, kUninstallDisplayIcon, kUninstallPublisher,
                             kUninstallInstallLocation})
      registry.DeleteValue(name);
    registry.CloseKey();
  }
  if (registry.OpenKey(kUninstallParentKey, false)) registry.DeleteKey(kUninstallEntryName);
  registry.CloseKey();

  window.CloseWizard();
  return TRemoveAllResult::kCompleted;
}
