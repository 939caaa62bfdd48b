// Remove all, step by step: files first (each record value is removed only when its file was
// deleted, so a file in use stays recorded until the product key goes), then the completion
// message (shown even when deleting stopped on an error, which then passes on), then the registry:
// the record when no file value is left, the product key when it has no "EXE" of its own, and the
// Uninstall entry. Keys that cannot be opened are passed over.
#include "install/remove_all.h"

#include <windows.h>

#include <exception>

#include "facts/product_facts.h"
#include "install/install_observer.h"
#include "install/install_window.h"
#include "install/installed_record.h"
#include "install/path_routines.h"
#include "install/registrations.h"
#include "win/registry.h"

namespace install {

using namespace win;

namespace {

constexpr char kConfirmText[] = "Вы действительно хотите удалить все установленные компоненты ?";
constexpr char kNoRecordText[] = "Ошибка удаления всех компонентов Vellamix.\r\nОтсутствуют сведения об установке.";
constexpr char kCompletedText[] = "Удаление всех компонентов завершено.";
constexpr char kHelpIndexExtension[] = ".GID";

// Deletes a file whose outcome Remove all does not test; true when it went (and the observer was
// told).
bool DeleteFileTold(const std::string& path, InstallObserver& observer) {
  if (!DeleteFileA(path.c_str())) return false;
  observer.Changed(TInstallChange::kFileRemoved, path);
  return true;
}

void RemoveFolderTold(const std::string& path, InstallObserver& observer) {
  if (RemoveDirectoryA(path.c_str())) observer.Changed(TInstallChange::kFolderRemoved, AddBackslash(path));
}

void DeleteRecordValue(TRegistry& record, const char* valueName, InstallObserver& observer) {
  if (record.DeleteValue(valueName))
    observer.Changed(TInstallChange::kValueRemoved, RegistryValueText(HKEY_CURRENT_USER, kRecordKeyPath, valueName));
}

// Deletes the file a record value names; the value goes only when the file went.
void DeleteRecordedFile(TRegistry& record, const char* valueName, InstallObserver& observer) {
  const std::string path = record.ReadString(valueName);
  if (path.empty()) return;
  if (DeleteFileTold(path, observer)) {
    DeleteRecordValue(record, valueName, observer);
  } else {
    observer.Changed(TInstallChange::kFileKept, path);
  }
}

// Step 3: the recorded files, the uninstaller copy and the emptied folders.
void DeleteRecordedFiles(TRegistry& record, InstallObserver& observer) {
  DeleteRecordedFile(record, kRecordArchiver, observer);
  DeleteRecordedFile(record, kRecordConsoleUnpacker, observer);
  const std::string helpFile = record.ReadString(kRecordHelpFile);
  if (!helpFile.empty()) {
    // The help system's index, made beside the help file when it was first opened.
    DeleteFileTold(ExtractFilePath(helpFile) + FileNameWithoutExt(helpFile) + kHelpIndexExtension, observer);
    DeleteRecordedFile(record, kRecordHelpFile, observer);
  }
  DeleteRecordedFile(record, kRecordHelpContents, observer);
  const std::string root = record.ReadString(kRecordRootDirectory);
  if (!root.empty()) {
    RemoveFolderTold(root + kHelpFolder, observer);
    DeleteFileTold(root + kUninstallerFileName, observer);
    RemoveFolderTold(root, observer);
  }
  DeleteRecordValue(record, kRecordSetupLocation, observer);
}

// Deletes the key (from the root of the registry's hive) and tells the observer when it went.
void DeleteKeyTold(TRegistry& registry, const std::string& key, InstallObserver& observer) {
  const bool relative = registry.CurrentKey() != nullptr && !key.empty() && key.front() != '\\';
  const std::string full = relative ? registry.CurrentPath() + "\\" + key : key;
  if (registry.DeleteKey(key)) observer.Changed(TInstallChange::kKeyRemoved, RegistryKeyText(registry.RootKey(), full));
}

bool NoFileRecorded(TRegistry& record) {
  for (const char* name : {kRecordHelpFile, kRecordHelpContents, kRecordArchiver, kRecordConsoleUnpacker})
    if (!record.ReadString(name).empty()) return false;
  return true;
}

}  // namespace

TRemoveAllResult RemoveAll(RemovalWindow& window) {
  InstallObserver& observer = window.Observer();
  if (window.ShowMessage(kConfirmText, MB_YESNO | MB_ICONWARNING) != IDYES) return TRemoveAllResult::kDeclined;

  TRegistry registry;
  registry.SetRootKey(HKEY_CURRENT_USER);
  if (!registry.OpenKey(kRecordKeyPath, false)) {
    window.ShowMessage(kNoRecordText, MB_OK | MB_ICONERROR);
    return TRemoveAllResult::kNoRecord;
  }

  // The completion message follows the deletions however they ended; an error that cut them
  // short is reported after it and ends Remove all there.
  std::exception_ptr failure;
  try {
    DeleteRecordedFiles(registry, observer);
  } catch (...) {
    failure = std::current_exception();
  }
  window.ShowMessage(kCompletedText, MB_OK | MB_ICONINFORMATION);
  if (failure) std::rethrow_exception(failure);

  if (NoFileRecorded(registry)) {
    registry.CloseKey();
    DeleteKeyTold(registry, kRecordKeyPath, observer);
  }
  registry.CloseKey();
  if (registry.OpenKey(kProductKeyPath, false) && registry.ReadString(kRecordArchiver).empty()) {
    registry.CloseKey();
    DeleteKeyTold(registry, kProductKeyPath, observer);
  }

  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  if (registry.OpenKey(kUninstallKey, false)) {
    for (const char* name : kUninstallValues)
      if (registry.DeleteValue(name))
        observer.Changed(TInstallChange::kValueRemoved, RegistryValueText(HKEY_LOCAL_MACHINE, kUninstallKey, name));
    registry.CloseKey();
  }
  if (registry.OpenKey(kUninstallParentKey, false)) DeleteKeyTold(registry, kUninstallEntryName, observer);
  registry.CloseKey();

  window.CloseWizard();
  return TRemoveAllResult::kCompleted;
}

}  // namespace install
