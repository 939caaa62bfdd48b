// Console text: Windows-1251 names converted on Linux; UTF-16 console writes on Windows.
#include "product/cli/console_text.h"

#include <cerrno>
#include <cstring>

#include "rtl/cp1251.h"
#include "rtl/exception.h"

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
// else as its bytes. False when not all of it got through.
bool WriteText(std::FILE* stream, const std::string& text) {
#ifdef _WIN32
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
#endif
  const bool whole = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && whole;
}

void AppendEscape(std::string& out, const char* form, unsigned code) {
  char text[8];
  std::snprintf(text, sizeof text, form, code);
  out += text;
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

std::string Shown(const std::string& nativeText) {
  std::string out;
  out.reserve(nativeText.size());
  for (size_t i = 0; i < nativeText.size(); ++i) {
    const auto c = static_cast<unsigned char>(nativeText[i]);
    if (c < 0x20 || c == 0x7F) {
      AppendEscape(out, "\\x%02X", c);
#ifdef _WIN32
    } else if (c == 0x98) {  // the one Windows-1251 byte without a character: shown as the C1 control it maps to
      AppendEscape(out, "\\u%04X", c);
#else
    } else if (c == 0xC2 && i + 1 < nativeText.size() && (static_cast<unsigned char>(nativeText[i + 1]) & 0xE0) == 0x80) {
      AppendEscape(out, "\\u%04X", static_cast<unsigned char>(nativeText[++i]));  // U+0080..U+009F in UTF-8
#endif
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void WriteOut(const std::string& text) {
  if (!WriteText(stdout, text)) RaiseStandardOutputError();
}

void WriteError(const std::string& text) { WriteText(stderr, text); }

void RaiseStandardOutputError() {
  throw EWriteError(std::string("Cannot write to standard output. ") + std::strerror(errno));
}

void FlushOut() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) RaiseStandardOutputError();
}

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
