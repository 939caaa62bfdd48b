// Writing and detecting the installed-components record.
#include "install/installed_record.h"

#include "install/install_observer.h"
#include "win/registry.h"

namespace install {

using namespace win;

void WriteRecordValue(TRegIniFile& productKey, const std::string& name, const std::string& data,
                      InstallObserver& observer) {
  productKey.WriteString(kRecordSection, name, data);
  // The observer's text is built from kRecordKeyPath under HKEY_CURRENT_USER plus the name and
  // data, such as "...\EXE = " followed by the archiver's path.
  observer.Changed(TInstallChange::kValueWritten, RegistryValueText(HKEY_CURRENT_USER, kRecordKeyPath, name, data));
}

bool InstallationRecorded() {
  TRegistry registry;
  registry.SetRootKey(HKEY_CURRENT_USER);
  // The false argument forbids creating the key, so this check never makes the record it looks
  // for.
  return registry.OpenKey(kRecordKeyPath, false);
}

}  // namespace install
