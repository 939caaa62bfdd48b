// Conversions between the ANSI code page of the programs under test (Windows-1251) and UTF-16, for
// tests that pass texts to another process or read them from its windows.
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

}  // namespace win_test
