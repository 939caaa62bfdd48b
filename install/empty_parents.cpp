// See empty_parents.h. A folder is removed by RemoveDirectory alone, which removes only an empty
// folder; a key is deleted only after reading that it holds nothing, since a registry key is
// deleted with everything below it.
#include "install/empty_parents.h"

#include <windows.h>

#include "facts/product_facts.h"
#include "install/install_observer.h"
#include "install/path_routines.h"
#include "win/registry.h"

namespace install {

using namespace win;

namespace {

// The key of the current user's software, below which the publisher's key lies; never removed.
constexpr char kSoftwareKey[] = "\\Software";

// The path without its last part (a key's parent, or a folder's when it has no trailing backslash).
std::string Parent(const std::string& path) {
  const size_t last = path.find_last_of('\\');
  return last == std::string::npos ? std::string() : path.substr(0, last);
}

// True when the key exists and holds no value and no subkey.
bool EmptyKey(const std::string& key) {
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_CURRENT_USER);
  return registry.OpenKeyReadOnly(key) && registry.GetKeyNames().empty() && registry.GetValueNames().empty();
}

}  // namespace

void RemoveEmptyPublisherFolder(const std::string& installFolder, InstallObserver& observer) {
  const std::string publisher = Parent(Parent(AddBackslash(installFolder)));
  if (publisher.empty() || !SamePathName(ExtractFileName(publisher), kPublisherFolder)) return;
  if (RemoveDirectoryA(publisher.c_str())) observer.Changed(TInstallChange::kFolderRemoved, AddBackslash(publisher));
}

void RemoveEmptyKeysAboveProduct(InstallObserver& observer) {
  TRegistry registry;
  registry.SetRootKey(HKEY_CURRENT_USER);
  if (registry.KeyExists(kProductKeyPath)) return;
  for (std::string key = Parent(kProductKeyPath); key.size() > std::char_traits<char>::length(kSoftwareKey);
       key = Parent(key)) {
    if (!EmptyKey(key) || !registry.DeleteKey(key)) return;
    observer.Changed(TInstallChange::kKeyRemoved, RegistryKeyText(HKEY_CURRENT_USER, key));
  }
}

}  // namespace install
