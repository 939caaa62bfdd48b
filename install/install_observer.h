// InstallObserver: told of every change the install steps and Remove all make to the system, at
// the moment it is made: folders, files and links written, registry values written, and what
// Remove all removes or has to leave. The unattended setup's log is one; the wizard and the
// interactive uninstaller pass NoObserver, which is told nothing worth keeping.
#pragma once

#include <windows.h>

#include <string>

namespace install {

// One kind of change.
enum class TInstallChange {
  kFolderCreated,
  kFileWritten,
  kLinkWritten,
  kValueWritten,   // a registry value, with its data
  kFileRemoved,
  kFileKept,       // a recorded file that could not be deleted
  kFolderRemoved,
  kValueRemoved,
  kKeyRemoved,     // a registry key with everything below it
  kLinkRemoved,    // a link that pointed at the removed program
};

class InstallObserver {
 public:
  virtual ~InstallObserver() = default;
  // what: a path; for a registry value RegistryValueText, for a key RegistryKeyText.
  virtual void Changed(TInstallChange change, const std::string& what) = 0;
};

// The observer that keeps nothing.
InstallObserver& NoObserver();

// "HKEY_CURRENT_USER\Software\..." for a key path from the root of its hive (with or without the
// leading backslash).
std::string RegistryKeyText(HKEY root, const std::string& key);
// The key's text, a backslash and the value's name ("(default)" for the unnamed one), and, when
// given, " = " and the data.
std::string RegistryValueText(HKEY root, const std::string& key, const std::string& name,
                              const std::string& data = {});

}  // namespace install
