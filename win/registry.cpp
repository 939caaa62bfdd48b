// TRegistry and TRegIniFile over the Win32 registry functions (the ANSI ones, so names and texts
// are Windows-1251 bytes as the rest of the program holds them).
#include "win/registry.h"

#include <utility>

namespace win {

namespace {

// Puts name in place of the first "%s" in pattern. Every pattern passed in this file holds one.
std::string FormatName(const char* pattern, const std::string& name) {
  std::string text = pattern;
  return text.replace(text.find("%s"), 2, name);
}

// The value's text from an open key: empty when the value or the key is absent; a value that
// is not a string raises "Invalid data type".
std::string ReadStringValue(HKEY key, const std::string& name) {
  // A null key is what an unopened section or a missing current key gives. It reads as an absent
  // value.
  if (key == nullptr) return {};
  DWORD type = 0;
  DWORD size = 0;
  // The first query passes no buffer and so returns only the type and the size in bytes,
  // terminator included. Failure here means the value is absent, which gives empty text.
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
  // The type is checked before any data is read, so a REG_DWORD value raises instead of being
  // returned as raw bytes.
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    throw ERegistryException(FormatName("Invalid data type for '%s'", name));
  std::string data(size, '\0');
  if (size > 0 &&
      RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
          ERROR_SUCCESS)
    return {};
  // The second query reports how much it really wrote. The trailing nulls are then dropped, so
  // "abc" stored as 4 bytes reads back as 3.
  data.resize(size);
  while (!data.empty() && data.back() == '\0') data.pop_back();
  return data;
}

// With no open key the error is the same as a failed write, so a caller cannot tell the two apart.
void WriteValue(HKEY key, const std::string& name, DWORD type, const void* data, DWORD size) {
  if (key == nullptr ||
      RegSetValueExA(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size) != ERROR_SUCCESS)
    throw ERegistryException(FormatName("Failed to set data for '%s'", name));
}

void WriteStringValue(HKEY key, const std::string& name, const std::string& value) {
  // The size counts the terminating null, e.g. "abc" is stored as 4 bytes.
  WriteValue(key, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

// The subkey path of base, opened with the given rights (created when missing, with canCreate);
// an empty holder when it cannot be opened.
TRegKeyHandle OpenSubkey(HKEY base, const std::string& path, REGSAM access, bool canCreate) {
  HKEY raw = nullptr;
  // RegCreateKeyExA opens the key if it exists and creates it if it does not. raw is only used on
  // success.
  const LONG result = canCreate ? RegCreateKeyExA(base, path.c_str(), 0, nullptr, 0, access, nullptr, &raw, nullptr)
                                : RegOpenKeyExA(base, path.c_str(), 0, access, &raw);
  return TRegKeyHandle(result == ERROR_SUCCESS ? raw : nullptr);
}

std::vector<std::string> EnumerateSubkeys(HKEY key) {
  std::vector<std::string> names;
  if (key == nullptr) return names;
  char buffer[256];
  for (DWORD index = 0;; ++index) {
    // The length is reset on each pass because the call overwrites it with the name's length, not
    // counting the null.
    DWORD length = sizeof buffer;
    // The loop ends at the first failure, normally when index passes the last subkey.
    if (RegEnumKeyExA(key, index, buffer, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(buffer, length);
  }
  return names;
}

// Deletes the subkey path of parent with everything below it, the deepest keys first.
bool DeleteKeyTree(HKEY parent, const std::string& path) {
  {
    // Opened in its own block so that this handle is closed before the parent deletes the key. The
    // child names are all collected before any is deleted, so deleting does not move the
    // enumeration indices. A child's failure is not checked here; only the final delete's result
    // is returned.
    TRegKeyHandle key = OpenSubkey(parent, path, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | DELETE, false);
    if (!key) return false;
    for (const std::string& name : EnumerateSubkeys(key.Get())) DeleteKeyTree(key.Get(), name);
  }
  return RegDeleteKeyA(parent, path.c_str()) == ERROR_SUCCESS;
}

std::string JoinPath(const std::string& base, const std::string& relative) {
  // Empty parts need no separator, e.g. ("", "App") gives "App" and ("Software", "App") gives
  // "Software\App".
  if (base.empty()) return relative;
  if (relative.empty()) return base;
  return base + "\\" + relative;
}

}  // namespace

void TRegistry::SetRootKey(HKEY root) {
  // The current key is closed because its path belongs to the old hive.
  CloseKey();
  root_ = root;
}

HKEY TRegistry::BaseKeyOf(const std::string& key, std::string& relative) const {
  // For example "\Software\X" gives root_ and "Software\X". "Software\X" with an open key gives
  // that key and the same text.
  if (!key.empty() && key.front() == '\\') {
    relative = key.substr(1);
    return root_;
  }
  relative = key;
  return current_ ? current_.Get() : root_;
}

std::string TRegistry::FullPathOf(const std::string& key) const {
  // This follows the same choice as BaseKeyOf, so CurrentPath names the key actually opened. For
  // example, with "Software" current, "App" gives "Software\App".
  if (!key.empty() && key.front() == '\\') return key.substr(1);
  return current_ ? JoinPath(currentPath_, key) : key;
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
  std::string relative;
  HKEY base = BaseKeyOf(key, relative);
  return MakeCurrent(key, OpenSubkey(base, relative, access_, canCreate));
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
  std::string relative;
  HKEY base = BaseKeyOf(key, relative);
  return MakeCurrent(key, OpenSubkey(base, relative, KEY_READ, false));
}

bool TRegistry::MakeCurrent(const std::string& key, TRegKeyHandle opened) {
  if (!opened) return false;
  // The path is built before current_ changes because FullPathOf reads the old current key and
  // path. If the open failed, the old key and path stay as they were.
  std::string path = FullPathOf(key);
  current_ = std::move(opened);
  currentPath_ = std::move(path);
  return true;
}

void TRegistry::CloseKey() {
  current_.Reset();
  currentPath_.clear();
}

bool TRegistry::KeyExists(const std::string& key) {
  std::string relative;
  HKEY base = BaseKeyOf(key, relative);
  // The handle is temporary and is closed at the end of this statement.
  return static_cast<bool>(OpenSubkey(base, relative, KEY_READ, false));
}

bool TRegistry::DeleteKey(const std::string& key) {
  std::string relative;
  HKEY base = BaseKeyOf(key, relative);
  if (relative.empty()) return false;  // never the hive or the current key itself
  return DeleteKeyTree(base, relative);
}

bool TRegistry::ValueExists(const std::string& name) {
  // Passing null for type and data only asks whether the value exists. With no current key the
  // answer is false.
  return current_ && RegQueryValueExA(current_.Get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
                         ERROR_SUCCESS;
}

std::string TRegistry::ReadString(const std::string& name) { return ReadStringValue(current_.Get(), name); }

void TRegistry::WriteString(const std::string& name, const std::string& value) {
  WriteStringValue(current_.Get(), name, value);
}

void TRegistry::WriteInteger(const std::string& name, uint32_t value) {
  // A local DWORD gives the call an address holding 4 bytes.
  const DWORD data = value;
  WriteValue(current_.Get(), name, REG_DWORD, &data, sizeof data);
}

bool TRegistry::DeleteValue(const std::string& name) {
  return current_ && RegDeleteValueA(current_.Get(), name.c_str()) == ERROR_SUCCESS;
}

std::vector<std::string> TRegistry::GetKeyNames() { return EnumerateSubkeys(current_.Get()); }

std::vector<std::string> TRegistry::GetValueNames() {
  std::vector<std::string> names;
  if (!current_) return names;
  // The buffer fits the longest value name the registry allows. The length is reset on each pass,
  // as in EnumerateSubkeys.
  char buffer[16384];
  for (DWORD index = 0;; ++index) {
    DWORD length = sizeof buffer;
    if (RegEnumValueA(current_.Get(), index, buffer, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    names.emplace_back(buffer, length);
  }
  return names;
}

TRegIniFile::TRegIniFile(const std::string& fileName) : TRegIniFile(fileName, HKEY_CURRENT_USER) {}

TRegIniFile::TRegIniFile(const std::string& fileName, HKEY root) : fileName_(fileName) {
  // A failed open is not reported; the object is then left with no current key, and sections
  // cannot be opened.
  SetRootKey(root);
  OpenKey(fileName, true);
}

TRegKeyHandle TRegIniFile::OpenSection(const std::string& section, bool canCreate, REGSAM access) const {
  // Sections are always taken below the open key, never from the hive's root.
  if (CurrentKey() == nullptr) return TRegKeyHandle();
  return OpenSubkey(CurrentKey(), section, access, canCreate);
}

std::string TRegIniFile::ReadString(const std::string& section, const std::string& ident,
                                    const std::string& defaultValue) {
  TRegKeyHandle key = OpenSection(section, false, KEY_READ);
  std::string value = ReadStringValue(key.Get(), ident);
  // An empty string stored in the registry also yields defaultValue. A value of another type still
  // raises from ReadStringValue.
  return value.empty() ? defaultValue : value;
}

void TRegIniFile::WriteString(const std::string& section, const std::string& ident,
                              const std::string& value) {
  // The section is created with the object's own access rights, so a read-only accessor fails
  // here.
  TRegKeyHandle key = OpenSection(section, true, Access());
  if (!key) throw ERegistryException("Failed to create key " + section);
  WriteStringValue(key.Get(), ident, value);
}

void TRegIniFile::DeleteKey(const std::string& section, const std::string& ident) {
  TRegKeyHandle key = OpenSection(section, false, KEY_SET_VALUE);
  // A missing section or identifier is silently ignored, as is the delete's result.
  if (key) RegDeleteValueA(key.Get(), ident.c_str());
}

void TRegIniFile::EraseSection(const std::string& section) {
  // An empty section name is refused, because it would name the open key itself.
  if (CurrentKey() != nullptr && !section.empty()) DeleteKeyTree(CurrentKey(), section);
}

}  // namespace win
