// See dangling_registrations.h. A registration is read as the shell reads it: a type opens with
// the command of its class's open verb, the folder command runs its command key's default value,
// an App Paths entry locates the program its default value names.
#include "install/dangling_registrations.h"

#include <windows.h>

#include "facts/product_facts.h"
#include "install/install_observer.h"
#include "install/path_routines.h"
#include "install/registered_program.h"
#include "install/registrations.h"
#include "win/registry.h"

namespace install {

using namespace win;

namespace {

constexpr char kOpenCommandKey[] = "\\shell\\open\\command";
constexpr char kCommandKey[] = "\\command";
constexpr char kContentTypeValue[] = "Content Type";

void DeleteKeyTold(HKEY root, const std::string& key, InstallObserver& observer) {
  TRegistry registry;
  registry.SetRootKey(root);
  if (registry.DeleteKey(key)) observer.Changed(TInstallChange::kKeyRemoved, RegistryKeyText(root, key));
}

// Deletes the values of the key, then the key itself when it holds nothing else.
void DeleteValuesThenEmptyKey(HKEY root, const std::string& key, std::initializer_list<const char*> names,
                              InstallObserver& observer) {
  TRegistry registry;
  registry.SetRootKey(root);
  if (!registry.OpenKey(key, false)) return;
  for (const char* name : names)
    if (registry.DeleteValue(name)) observer.Changed(TInstallChange::kValueRemoved, RegistryValueText(root, key, name));
  const bool empty = registry.GetKeyNames().empty() && registry.GetValueNames().empty();
  registry.CloseKey();
  if (empty) DeleteKeyTold(root, key, observer);
}

}  // namespace

void RemoveFileTypesNaming(const std::string& program, InstallObserver& observer) {
  for (const TArchiveFileType& type : kArchiveFileTypes) {
    const std::string classKey = std::string("\\") + type.ClassName;
    if (!NamesProgram(RegisteredText(HKEY_CLASSES_ROOT, classKey + kOpenCommandKey, ""), program)) continue;
    DeleteKeyTold(HKEY_CLASSES_ROOT, classKey, observer);
    const std::string extensionKey = std::string("\\") + type.Extension;
    if (RegisteredText(HKEY_CLASSES_ROOT, extensionKey, "") == type.ClassName)
      DeleteValuesThenEmptyKey(HKEY_CLASSES_ROOT, extensionKey, {"", kContentTypeValue}, observer);
  }
}

void RemoveFolderVerbNaming(const std::string& program, InstallObserver& observer) {
  if (NamesProgram(RegisteredText(HKEY_CLASSES_ROOT, std::string(kFolderVerbKey) + kCommandKey, ""), program))
    DeleteKeyTold(HKEY_CLASSES_ROOT, kFolderVerbKey, observer);
}

void RemoveAppPathsNaming(const std::string& program, InstallObserver& observer) {
  for (DWORD family : {VER_PLATFORM_WIN32_WINDOWS, VER_PLATFORM_WIN32_NT}) {
    const std::string key = AppPathsKey(family, ExtractFileName(program));
    if (NamesProgram(RegisteredText(HKEY_LOCAL_MACHINE, key, ""), program))
      DeleteKeyTold(HKEY_LOCAL_MACHINE, key, observer);
  }
}

}  // namespace install
