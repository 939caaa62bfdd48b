// Console text on Linux: native text is UTF-8, so entry names (Windows-1251) are converted on
// their way in and out; the terminal takes bytes.
#include <unistd.h>

#include "product/cli/console_text.h"
#include "product/cli/console_text_platform.h"
#include "rtl/cp1251.h"

using namespace rtl;

std::string ArchiveToNative(const std::string& archiveName) { return Cp1251ToUtf8(archiveName); }

std::string NativeToArchive(const std::string& nativeText) { return Utf8ToCp1251(nativeText); }

std::string Utf8ToNative(const std::string& utf8Text) { return utf8Text; }

std::optional<bool> WriteToConsole(std::FILE*, const std::string&) { return std::nullopt; }

size_t C1ControlAt(const std::string& text, size_t at, unsigned& code) {
  // U+0080..U+009F in UTF-8: 0xC2 and a byte 0x80..0x9F.
  if (static_cast<unsigned char>(text[at]) != 0xC2 || at + 1 >= text.size()) return 0;
  const auto next = static_cast<unsigned char>(text[at + 1]);
  if ((next & 0xE0) != 0x80) return 0;
  code = next;
  return 2;
}

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

void SetBinaryOutput() {}  // Linux translates no newlines
