// What Windows holds, read back through the Win32 API, so that the Windows tests check what a user
// and the system see rather than what the product's own accessors say: files with their contents,
// dates and attributes; registry values (and the raw writes that set a scene up); link files read
// through the shell link object; and the entries of a package as the archive component expands
// them, to compare installed files with. Names and texts are ANSI (Windows-1251).
#pragma once

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archive/compress.h"
#include "rtl/stream.h"
#include "rtl/string_list.h"
#include "win/com_ptr.h"
#include "win/unique_handle.h"

namespace win_test {

// --- Files ---

inline bool FilePresent(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The whole file; empty when it cannot be opened.
inline std::string FileText(const std::string& path) {
  std::string text;
  win::TFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr));
  if (!file) return text;
  char buffer[65536];
  DWORD read = 0;
  while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
  return text;
}

// Creates or replaces the file with the text.
inline void WriteFileText(const std::string& path, const std::string& text) {
  win::TFileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// The file's last-write time as an MS-DOS date-time in local time, as package entries hold it.
inline int32_t LastWriteDosDate(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
  FILETIME local{};
  FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
  WORD date = 0, time = 0;
  FileTimeToDosDateTime(&local, &date, &time);
  return static_cast<int32_t>((static_cast<uint32_t>(date) << 16) | time);
}

// --- Registry ---

// A registry value as Windows holds it: present or not, its type and its text.
struct RawValue {
  bool present = false;  // the value exists
  DWORD type = 0;        // REG_SZ, REG_DWORD, ...
  std::string text;      // its data without the terminator
};

inline RawValue ReadRaw(HKEY root, const std::string& key, const std::string& name) {
  RawValue value;
  win::TRegKeyHandle handle;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, handle.Put()) != ERROR_SUCCESS) return value;
  char buffer[4096] = {};
  DWORD size = sizeof buffer;
  if (RegQueryValueExA(handle.Get(), name.c_str(), nullptr, &value.type, reinterpret_cast<BYTE*>(buffer), &size) ==
      ERROR_SUCCESS) {
    value.present = true;
    value.text.assign(buffer, size);
    while (!value.text.empty() && value.text.back() == '\0') value.text.pop_back();
  }
  return value;
}

// A REG_DWORD value's number; none when the value is absent or of another type.
inline std::optional<DWORD> ReadDword(HKEY root, const std::string& key, const std::string& name) {
  DWORD data = 0;
  DWORD size = sizeof data;
  if (RegGetValueA(root, key.c_str(), name.c_str(), RRF_RT_REG_DWORD, nullptr, &data, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return data;
}

inline bool KeyPresent(HKEY root, const std::string& key) {
  win::TRegKeyHandle handle;
  return RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, handle.Put()) == ERROR_SUCCESS;
}

// Creates the key (with its missing parents); false when it cannot.
inline bool CreateKey(HKEY root, const std::string& key) {
  win::TRegKeyHandle handle;
  return RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, handle.Put(), nullptr) ==
         ERROR_SUCCESS;
}

inline void WriteRawData(HKEY root, const std::string& key, const std::string& name, DWORD type, const void* data,
                         DWORD size) {
  win::TRegKeyHandle handle;
  RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, handle.Put(), nullptr);
  RegSetValueExA(handle.Get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
}

inline void WriteRaw(HKEY root, const std::string& key, const std::string& name, const std::string& text) {
  WriteRawData(root, key, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

inline void WriteRawDword(HKEY root, const std::string& key, const std::string& name, DWORD data) {
  WriteRawData(root, key, name, REG_DWORD, &data, sizeof data);
}

// The names of the key's values, in the order the registry enumerates them; none when the key
// is absent.
inline std::vector<std::string> ValueNames(HKEY root, const std::string& key) {
  std::vector<std::string> names;
  win::TRegKeyHandle handle;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, handle.Put()) != ERROR_SUCCESS) return names;
  char name[16384];
  for (DWORD index = 0;; ++index) {
    DWORD length = sizeof name;
    if (RegEnumValueA(handle.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, length);
  }
  return names;
}

inline void DeleteTree(HKEY root, const std::string& key) { RegDeleteTreeA(root, key.c_str()); }

// --- Link files ---

// What a link file holds, read back through the shell link object.
struct LinkInfo {
  std::string target;            // the path the link points to
  std::string description;       // its description
  std::string arguments;         // command-line arguments
  std::string workingDirectory;  // the folder it starts in
  WORD hotKey = 0xFFFF;          // its hot key
  int showCommand = -1;          // SW_...
};

// The show command as the link file stores it (the header field at offset 0x3C). Wine's link
// object reports only the three states the link format defines for readers (normal, maximised,
// minimised), so the stored value is read from the file itself.
inline int StoredShowCommand(const std::string& linkPath) {
  win::TFileHandle file(CreateFileA(linkPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return -1;
  int32_t value = -1;
  DWORD read = 0;
  if (SetFilePointer(file.Get(), 0x3C, nullptr, FILE_BEGIN) != 0x3C ||
      !ReadFile(file.Get(), &value, 4, &read, nullptr) || read != 4)
    value = -1;
  return value;
}

// The link file's content; none when it cannot be loaded. COM must be initialised.
inline std::optional<LinkInfo> ReadLink(const std::string& linkPath) {
  win::TComPtr<IShellLinkA> link;
  win::TComPtr<IPersistFile> file;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.PutVoid())) ||
      FAILED(link->QueryInterface(IID_IPersistFile, file.PutVoid())))
    return std::nullopt;
  wchar_t wide[MAX_PATH] = {};
  MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, wide, MAX_PATH);
  if (FAILED(file->Load(wide, STGM_READ))) return std::nullopt;
  LinkInfo info;
  char buffer[MAX_PATH + 1] = {};
  link->GetPath(buffer, sizeof buffer, nullptr, SLGP_RAWPATH);
  info.target = buffer;
  buffer[0] = '\0';
  link->GetDescription(buffer, sizeof buffer);
  info.description = buffer;
  buffer[0] = '\0';
  link->GetArguments(buffer, sizeof buffer);
  info.arguments = buffer;
  buffer[0] = '\0';
  link->GetWorkingDirectory(buffer, sizeof buffer);
  info.workingDirectory = buffer;
  link->GetHotkey(&info.hotKey);
  info.showCommand = StoredShowCommand(linkPath);
  return info;
}

// --- Package entries ---

// One entry of a package: its expanded bytes, date and attributes.
struct PackageEntry {
  std::string data;         // the expanded bytes
  int32_t fileDate = 0;     // MS-DOS date-time
  uint16_t attributes = 0;  // file attributes
};

// The entry of that name (letter case folded) in the package; raises the archive component's
// error when the package has no such entry or it does not expand.
inline PackageEntry ReadPackageEntry(rtl::TStream& package, const std::string& name) {
  archive::TCompress archive;
  rtl::TMemoryStream expanded;
  package.SetPosition(0);
  archive.ExpandEntry(package, expanded, name);
  package.SetPosition(0);
  rtl::TStringList list;
  archive.ListEntries(package, list);
  const auto* info = static_cast<archive::TCompressedFileInfo*>(list.Objects(list.IndexOf(name)));
  return {std::string(reinterpret_cast<const char*>(expanded.Memory()), static_cast<size_t>(expanded.Size())),
          info->FileDate, info->FileAttributes};
}

}  // namespace win_test
