// Splitting a command line into words; see command_line.h.
#include "win/command_line.h"

#include <windows.h>

namespace win {

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// All the words of the command line, the program's name included.
std::vector<std::wstring> Words(std::wstring_view commandLine) {
  std::vector<std::wstring> words;
  size_t at = 0;
  while (at < commandLine.size()) {
    while (at < commandLine.size() && IsBlank(commandLine[at])) ++at;
    if (at == commandLine.size()) break;
    std::wstring word;
    bool quoted = false;
    for (; at < commandLine.size() && (quoted || !IsBlank(commandLine[at])); ++at) {
      if (commandLine[at] == L'"') {
        quoted = !quoted;
      } else {
        word += commandLine[at];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

std::vector<std::wstring> CommandLineArguments(std::wstring_view commandLine) {
  std::vector<std::wstring> words = Words(commandLine);
  if (!words.empty()) words.erase(words.begin());
  return words;
}

std::optional<std::string> ToAnsiExactly(std::wstring_view text) {
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  BOOL usedDefault = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0, nullptr,
                                       &usedDefault);
  if (size <= 0 || usedDefault) return std::nullopt;
  std::string ansi(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, ansi.data(), size, nullptr, &usedDefault);
  // A character the code page lacks may still come back without the default character when the
  // code page maps it to another one; only a round trip that gives the same text is exact.
  if (usedDefault || AnsiToWide(ansi) != text) return std::nullopt;
  return ansi;
}

std::string ToAnsiShown(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size =
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0)
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, ansi.data(), size, nullptr, nullptr);
  return ansi;
}

std::wstring AnsiToWide(std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), size);
  return wide;
}

}  // namespace win
