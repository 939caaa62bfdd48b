// TRegistry and TRegIniFile: accessors over the real Win32 registry.
//
// A TRegistry has a root key (a hive such as HKEY_CURRENT_USER) and at most one open current
// key. Key paths that start with a backslash are taken from the root of the hive; others are
// taken below the current key when one is open, else below the root. Reading an absent value
// gives empty text; writing raises ERegistryException with the platform's messages ("Failed to
// set data for '%s'", "Invalid data type for '%s'"). Deleting a key deletes its subkeys first,
// depth first. TRegIniFile treats the subkeys of one key as sections of an INI file and their
// string values as identifiers. Every key handle is owned by an RAII holder and closed on every
// path, errors included.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/exception.h"
#include "win/unique_handle.h"

namespace win {

// A registry operation that failed; the message names the value or key.
class ERegistryException : public rtl::Exception { using rtl::Exception::Exception; };

class TRegistry {
 public:
  // A new accessor: root HKEY_CURRENT_USER, no open key, access KEY_ALL_ACCESS.
  TRegistry() = default;
  explicit TRegistry(REGSAM access) : access_(access) {}
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;
  virtual ~TRegistry() = default;

  HKEY RootKey() const { return root_; }
  // Closes the current key and switches to another hive.
  void SetRootKey(HKEY root);
  REGSAM Access() const { return access_; }
  void SetAccess(REGSAM access) { access_ = access; }
  // The open current key, or null.
  HKEY CurrentKey() const { return current_.Get(); }
  // The path of the current key from the root of its hive (no leading backslash).
  const std::string& CurrentPath() const { return currentPath_; }

  // Opens the key with the accessor's access rights and makes it the current key; with canCreate
  // a missing key is created. False when it cannot be opened (the old current key then stays).
  bool OpenKey(const std::string& key, bool canCreate);
  // Opens an existing key for reading only.
  bool OpenKeyReadOnly(const std::string& key);
  void CloseKey();
  // True when the key exists (it is opened for reading and closed again).
  bool KeyExists(const std::string& key);
  // Deletes the key with all its subkeys; false when it did not exist or could not be deleted.
  bool DeleteKey(const std::string& key);

  // Values of the current key. An empty name stands for the key's default value.
  bool ValueExists(const std::string& name);
  // The value's text; empty when it is absent. A value of another type raises
  // "Invalid data type for '<name>'".
  std::string ReadString(const std::string& name);
  // Writes a registry string; raises "Failed to set data for '<name>'" when it cannot.
  void WriteString(const std::string& name, const std::string& value);
  // Writes a 32-bit number (REG_DWORD); raises as WriteString does.
  void WriteInteger(const std::string& name, uint32_t value);
  bool DeleteValue(const std::string& name);
  // Names of the current key's subkeys and of its values.
  std::vector<std::string> GetKeyNames();
  std::vector<std::string> GetValueNames();

 private:
  // The key that a path is taken from, and the path below it, for a path as OpenKey takes it.
  HKEY BaseKeyOf(const std::string& key, std::string& relative) const;
  std::string FullPathOf(const std::string& key) const;
  // Makes the opened key (of the path as OpenKey takes it) the current key; false when it is empty.
  bool MakeCurrent(const std::string& key, TRegKeyHandle opened);

  HKEY root_ = HKEY_CURRENT_USER;  // the hive that absolute paths start from
  REGSAM access_ = KEY_ALL_ACCESS; // rights asked for by OpenKey
  TRegKeyHandle current_;          // the open current key, or none
  std::string currentPath_;        // its path from the root, without a leading backslash
};

// An INI-style view of one key: a section is a subkey of it, an identifier a string value in it.
class TRegIniFile : public TRegistry {
 public:
  // Opens (creating when missing) fileName below HKEY_CURRENT_USER with full access. A key
  // that cannot be opened is no error: the object then has no open key.
  explicit TRegIniFile(const std::string& fileName);
  TRegIniFile(const std::string& fileName, HKEY root);

  using TRegistry::DeleteKey;
  using TRegistry::ReadString;
  using TRegistry::WriteString;

  const std::string& FileName() const { return fileName_; }
  // The identifier's text in the section; defaultValue when it is absent or empty.
  std::string ReadString(const std::string& section, const std::string& ident,
                         const std::string& defaultValue);
  // Writes the identifier into the section's subkey, creating the subkey when missing. Raises
  // ERegistryException when the object has no open key or the subkey cannot be created.
  void WriteString(const std::string& section, const std::string& ident, const std::string& value);
  void DeleteKey(const std::string& section, const std::string& ident);
  void EraseSection(const std::string& section);

 private:
  // The section's subkey below the open key; null handle when it cannot be opened.
  TRegKeyHandle OpenSection(const std::string& section, bool canCreate, REGSAM access) const;

  std::string fileName_;  // the key the object was opened on
};

}  // namespace win
