// See ansi_path.h.
#include "win/ansi_path.h"

#include <windows.h>

#include <algorithm>

namespace win {

namespace {

// text in the code page into out; false when a character has no place in it.
bool ToAnsi(const std::wstring& text, std::string& out) {
  out.clear();
  if (text.empty()) return true;
  BOOL defaulted = FALSE;
  // WC_NO_BEST_FIT_CHARS keeps a character from being swapped for a look-alike, so defaulted is
  // set for any character the code page lacks; this first call only measures the length.
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, &defaulted);
  if (length <= 0 || defaulted) return false;
  out.resize(static_cast<size_t>(length));
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()), out.data(), length,
                      nullptr, &defaulted);
  return !defaulted;
}

}  // namespace

std::string AnsiPath(const std::wstring& path, bool shortForm) {
  std::string ansi;
  if (ToAnsi(path, ansi)) return ansi;
  // Without shortForm, a path the code page cannot hold gives "".
  if (!shortForm) return {};
  // The first call returns the size needed including the terminator, or 0 when the path cannot be
  // found.
  const DWORD needed = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (needed == 0) return {};
  std::wstring shortPath(needed, L'\0');
  const DWORD length = GetShortPathNameW(path.c_str(), shortPath.data(), needed);
  // A length not below needed means the buffer was too small, as when the path changed between the
  // two calls.
  if (length == 0 || length >= needed) return {};
  shortPath.resize(length);
  // The short form goes through the same check and gives "" when it fails too.
  return ToAnsi(shortPath, ansi) ? ansi : std::string();
}

std::wstring WidenedAnsi(const std::string& text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  // A failed measure gives 0 or less, which yields an empty string.
  std::wstring wide(static_cast<size_t>(std::max(length, 0)), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::wstring LongWidePath(const std::string& path) {
  const std::wstring wide = WidenedAnsi(path);
  const DWORD needed = GetLongPathNameW(wide.c_str(), nullptr, 0);
  // Each failure of GetLongPathNameW falls back to the widened path unchanged.
  if (needed == 0) return wide;
  std::wstring longPath(needed, L'\0');
  const DWORD length = GetLongPathNameW(wide.c_str(), longPath.data(), needed);
  if (length == 0 || length >= needed) return wide;
  longPath.resize(length);
  return longPath;
}

}  // namespace win
