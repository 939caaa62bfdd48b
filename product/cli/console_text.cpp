// Console text, the part shared by both platforms: visible escapes for control characters and
// the checked writes to standard output and standard error.
#include "product/cli/console_text.h"

#include <cerrno>
#include <cstring>

#include "product/cli/console_text_platform.h"
#include "rtl/cp1251.h"
#include "rtl/exception.h"

namespace cli {

using namespace rtl;

namespace {

// Writes text to standard output or standard error: to a Windows console as UTF-16, anywhere
// else as its bytes. False when not all of it got through.
bool WriteText(std::FILE* stream, const std::string& text) {
  if (const std::optional<bool> written = WriteToConsole(stream, text)) return *written;
  const bool whole = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && whole;
}

// The bytes of the C1 control character (U+0080..U+009F) that starts at text[at] of native text
// (UTF-8: 0xC2 and a byte 0x80..0x9F), 0 when none does; code receives its number.
size_t C1ControlAt(const std::string& text, size_t at, unsigned& code) {
  if (static_cast<unsigned char>(text[at]) != 0xC2 || at + 1 >= text.size()) return 0;
  const auto next = static_cast<unsigned char>(text[at + 1]);
  if ((next & 0xE0) != 0x80) return 0;
  code = next;
  return 2;
}

void AppendEscape(std::string& out, const char* form, unsigned code) {
  char text[8];
  std::snprintf(text, sizeof text, form, code);
  out += text;
}

}  // namespace

std::string ArchiveToNative(const std::string& archiveName) { return Cp1251ToUtf8(archiveName); }

std::string NativeToArchive(const std::string& nativeText) { return Utf8ToCp1251(nativeText); }

bool FitsArchiveNames(const std::string& nativeText) { return ArchiveToNative(NativeToArchive(nativeText)) == nativeText; }

std::string Shown(const std::string& nativeText) {
  std::string out;
  out.reserve(nativeText.size());
  for (size_t i = 0; i < nativeText.size();) {
    const auto c = static_cast<unsigned char>(nativeText[i]);
    unsigned code = 0;
    if (c < 0x20 || c == 0x7F) {
      AppendEscape(out, "\\x%02X", c);
      ++i;
    } else if (const size_t length = C1ControlAt(nativeText, i, code)) {
      AppendEscape(out, "\\u%04X", code);
      i += length;
    } else {
      out += static_cast<char>(c);
      ++i;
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

}  // namespace cli
