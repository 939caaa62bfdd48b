// See application_text.h.
#include "vcl/application_text.h"

#include <windows.h>

#include "vcl/application.h"

namespace vcl {

// Works in two passes: a null buffer first returns the UTF-16 length, then the text is converted
// into a string of exactly that size. Empty text returns early, because a zero-length call reports
// failure.
std::wstring TextToWide(std::string_view text) {
  if (text.empty()) return {};
  const UINT codePage = Application.TextCodePage();
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

// Uses the same two-pass scheme with WideCharToMultiByte. Characters the code page lacks take its
// default character.
std::string WideToText(std::wstring_view wide) {
  if (wide.empty()) return {};
  const UINT codePage = Application.TextCodePage();
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
  return text;
}

// A round trip test: a character outside CP_ACP comes back as '?' and no longer compares equal.
bool TextHolds(std::wstring_view wide) { return TextToWide(WideToText(wide)) == wide; }

// An empty result stands for a path that the code page cannot name.
std::string TextPath(const std::wstring& path) { return TextHolds(path) ? WideToText(path) : std::string(); }

}  // namespace vcl
