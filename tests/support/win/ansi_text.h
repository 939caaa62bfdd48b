// Conversions between the ANSI code page of the programs under test (Windows-1251), UTF-16 and
// UTF-8, for tests that pass texts to another process or read them from its windows and output.
#pragma once

#include <windows.h>

#include <string>

namespace win_test {

inline std::wstring Wide(const std::string& ansi) {
  std::wstring wide(ansi.size() + 1, L'\0');
  wide.resize(static_cast<size_t>(
      MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(), static_cast<int>(wide.size())) - 1));
  return wide;
}

inline std::string Ansi(const std::wstring& wide) {
  std::string ansi(wide.size() * 2 + 1, '\0');
  ansi.resize(static_cast<size_t>(
      WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, ansi.data(), static_cast<int>(ansi.size()), nullptr, nullptr) -
      1));
  return ansi;
}

// ANSI text in UTF-8, as the archiver's command line writes to a file or a pipe.
inline std::string Utf8(const std::string& ansi) {
  const std::wstring wide = Wide(ansi);
  std::string utf8(wide.size() * 4 + 1, '\0');
  utf8.resize(static_cast<size_t>(
      WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr) -
      1));
  return utf8;
}

}  // namespace win_test
