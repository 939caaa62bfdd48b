// Console text on Windows: native text is Windows-1251 like the entry names, and a console is
// written in UTF-16 so that Cyrillic shows whatever its code page; redirected output gets bytes.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "product/cli/console_text.h"
#include "product/cli/console_text_platform.h"
#include "rtl/cp1251.h"

using namespace rtl;

namespace {

constexpr UINT kProgramCodePage = 1251;  // the code page of the program's texts and entry names
constexpr unsigned char kUnassignedByte = 0x98;  // the one Windows-1251 byte without a character

}  // namespace

std::string ArchiveToNative(const std::string& archiveName) { return archiveName; }

std::string NativeToArchive(const std::string& nativeText) { return nativeText; }

std::string Utf8ToNative(const std::string& utf8Text) { return Utf8ToCp1251(utf8Text); }

std::optional<bool> WriteToConsole(std::FILE* stream, const std::string& text) {
  HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
    std::fflush(stream);
    const int length = MultiByteToWideChar(kProgramCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(kProgramCodePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    DWORD written = 0;
    return wide.empty() || WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  }
  return std::nullopt;
}

size_t C1ControlAt(const std::string& text, size_t at, unsigned& code) {
  // The unassigned byte is shown as the C1 control it maps to.
  if (static_cast<unsigned char>(text[at]) != kUnassignedByte) return 0;
  code = kUnassignedByte;
  return 1;
}

bool IsTerminal(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }

void SetBinaryOutput() { _setmode(_fileno(stdout), _O_BINARY); }
