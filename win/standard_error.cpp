// See standard_error.h.
#include "win/standard_error.h"

#include <windows.h>

#include "win/command_line.h"
#include "win/wide_text.h"

namespace win {

// ANSI text goes to UTF-16 first, because UTF-16 is what both conversions share.
std::string AnsiToUtf8(const std::string& text) { return WideToUtf8(AnsiToWide(text)); }

void WriteStandardErrorLine(const std::string& text) {
  const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  // A GUI program started with no redirection has no standard error, so nothing is written.
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  const std::wstring wide = AnsiToWide(text) + L"\r\n";
  DWORD mode = 0;
  DWORD written = 0;
  // GetConsoleMode succeeds only for a console. A pipe or file gets UTF-8 bytes, and short writes
  // are not checked.
  if (GetConsoleMode(handle, &mode)) {
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    const std::string utf8 = WideToUtf8(wide);
    WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
  }
}

}  // namespace win
