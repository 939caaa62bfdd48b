// Console text on Windows: a console is written in UTF-16 so that every character shows whatever
// its code page; redirected output (a pipe, a file) gets the UTF-8 bytes, as on Linux.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "product/cli/console_text.h"
#include "product/cli/console_text_platform.h"
#include "win/wide_text.h"

namespace cli {

std::optional<bool> WriteToConsole(std::FILE* stream, const std::string& text) {
  HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
    std::fflush(stream);
    const std::wstring wide = win::Utf8ToWide(text);
    DWORD written = 0;
    return wide.empty() || WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  }
  return std::nullopt;
}

bool IsTerminal(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }

void SetBinaryOutput() { _setmode(_fileno(stdout), _O_BINARY); }

}  // namespace cli
