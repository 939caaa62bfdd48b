// The Windows half of the name conversions: MultiByteToWideChar and WideCharToMultiByte through
// UTF-16.
#include <windows.h>

#include <string>

#include "formats/name_code_page.h"

namespace formats {

namespace {

// Converts in two calls: the first, with no buffer, asks for the UTF-16 length, the second fills a
// string of that length. Empty input and a failed sizing call (with MB_ERR_INVALID_CHARS, bytes
// that are not valid in the code page) both give an empty result, so callers must check the input
// to tell them apart.
std::wstring Widen(std::string_view bytes, UINT codePage, DWORD flags) {
  if (bytes.empty()) return {};
  const int n = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
  return wide;
}

}  // namespace

bool PlatformHasCodePage(int codePage) { return IsValidCodePage(static_cast<UINT>(codePage)) != FALSE; }

std::string PlatformCodePageToUtf8(std::string_view bytes, int codePage) {
  // Without MB_ERR_INVALID_CHARS a byte without a character becomes U+FFFD (or the code page's
  // default character).
  const std::wstring wide = Widen(bytes, static_cast<UINT>(codePage), 0);
  // An empty result means empty input or no conversion; either way the name comes back as "".
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

bool PlatformUtf8ToCodePage(std::string_view utf8, int codePage, std::string& out) {
  const std::wstring wide = Widen(utf8, CP_UTF8, MB_ERR_INVALID_CHARS);
  // Success here only when utf8 itself was empty; otherwise it was not valid UTF-8. In both cases
  // out is left untouched.
  if (wide.empty()) return utf8.empty();
  BOOL usedDefault = FALSE;
  const UINT cp = static_cast<UINT>(codePage);
  // The sizing call already reports usedDefault, so a character without a place fails before out
  // is touched. WC_NO_BEST_FIT_CHARS stops look-alike substitutes from passing as an exact match.
  const int n = WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                    nullptr, &usedDefault);
  if (n <= 0 || usedDefault) return false;
  out.assign(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr,
                      &usedDefault);
  // The second call's flag is checked again, so the result matches the first call's verdict.
  return !usedDefault;
}

}  // namespace formats
