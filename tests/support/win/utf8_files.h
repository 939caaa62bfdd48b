// Files read back and set up through the wide Win32 calls, named in UTF-8: the archiver window's
// text. Its tests are compiled in UTF-8 (tests/CMakeLists.txt), so that a name of any script is
// spelt in them as it is, and they check what the system holds under that whole name.
#pragma once

#include <windows.h>

#include <string>

#include "win/unique_handle.h"
#include "win/wide_text.h"

namespace win_test::utf8 {

inline bool FilePresent(const std::string& path) {
  return GetFileAttributesW(win::Utf8ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// True for a folder.
inline bool FolderPresent(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(win::Utf8ToWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Makes the folder (the one above must exist); true when it exists afterwards.
inline bool MakeFolder(const std::string& path) {
  CreateDirectoryW(win::Utf8ToWide(path).c_str(), nullptr);
  return FolderPresent(path);
}

// The whole file; empty when it cannot be opened.
inline std::string FileText(const std::string& path) {
  std::string text;
  win::TFileHandle file(CreateFileW(win::Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
  if (!file) return text;
  char buffer[65536];
  DWORD read = 0;
  while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
  return text;
}

// Creates or replaces the file with the text.
inline void WriteFileText(const std::string& path, const std::string& text) {
  win::TFileHandle file(CreateFileW(win::Utf8ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace win_test::utf8
