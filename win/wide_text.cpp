// See wide_text.h.
#include "win/wide_text.h"

#include <windows.h>

namespace win {

std::wstring Utf8ToWide(std::string_view utf8) {
  // Empty input returns early, because the conversion call fails on a length of 0.
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  // The first call, with no buffer, returns the number of UTF-16 units needed, e.g. 1 for the two
  // bytes of "é". The second call fills the string. A failure gives empty text, and no terminator
  // is counted.
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
  return wide;
}

std::string WideToUtf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  // The same two-call pattern, giving bytes, e.g. L"é" needs 2.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

}  // namespace win
