// Console text: Windows-1251 names converted on Linux; UTF-16 console writes on Windows.
#include "product/cli/console_text.h"

#include "rtl/cp1251.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr UINT kProgramCodePage = 1251;  // the code page of the program's texts and entry names
#endif

// Writes text to standard output or standard error: to a Windows console as UTF-16, anywhere
// else as its bytes.
void WriteText(std::FILE* stream, const std::string& text) {
#ifdef _WIN32
  HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
    std::fflush(stream);
    const int length = MultiByteToWideChar(kProgramCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(kProgramCodePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
#endif
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

}  // namespace

std::string ArchiveToNative(const std::string& archiveName) {
#ifdef _WIN32
  return archiveName;
#else
  return Cp1251ToUtf8(archiveName);
#endif
}

std::string NativeToArchive(const std::string& nativeText) {
#ifdef _WIN32
  return nativeText;
#else
  return Utf8ToCp1251(nativeText);
#endif
}

bool FitsArchiveNames(const std::string& nativeText) { return ArchiveToNative(NativeToArchive(nativeText)) == nativeText; }

void WriteOut(const std::string& text) { WriteText(stdout, text); }

void WriteError(const std::string& text) { WriteText(stderr, text); }

bool IsTerminal(std::FILE* stream) {
#ifdef _WIN32
  return _isatty(_fileno(stream)) != 0;
#else
  return isatty(fileno(stream)) != 0;
#endif
}

void SetBinaryOutput() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
}
