// See setup_log.h.
#include "setup/setup_log.h"

#include <windows.h>

#include "rtl/exception.h"
#include "win/standard_error.h"

using namespace install;
using namespace win;
using namespace rtl;

namespace setup {

namespace {

// Turns a change kind into the label that starts its line. A value outside the listed kinds falls
// through to "changed".
const char* ChangeLabel(TInstallChange change) {
  switch (change) {
    case TInstallChange::kFolderCreated: return "folder created";
    case TInstallChange::kFileWritten: return "file written";
    case TInstallChange::kLinkWritten: return "link written";
    case TInstallChange::kValueWritten: return "registry value written";
    case TInstallChange::kFileRemoved: return "file removed";
    case TInstallChange::kFileKept: return "file kept (it could not be deleted)";
    case TInstallChange::kFolderRemoved: return "folder removed";
    case TInstallChange::kValueRemoved: return "registry value removed";
    case TInstallChange::kKeyRemoved: return "registry key removed";
    case TInstallChange::kLinkRemoved: return "link removed";
  }
  return "changed";
}

}  // namespace

std::string OneLine(const std::string& text) {
  std::string line;
  for (size_t at = 0; at < text.size(); ++at) {
    const bool lineBreak = text[at] == '\r' || text[at] == '\n';
    if (!lineBreak) {
      line += text[at];
    } else if (!(text[at] == '\n' && at > 0 && text[at - 1] == '\r')) {
      line += ' ';
    }
  }
  return line;
}

void TSetupLog::Open(const std::string& path) {
  // CREATE_ALWAYS empties an existing log. FILE_SHARE_READ lets others read the log while the run
  // still writes it.
  file_.Reset(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file_) throw EFCreateError("Cannot create the log file '" + path + "'.");
}

void TSetupLog::Changed(TInstallChange change, const std::string& what) {
  Line(std::string(ChangeLabel(change)) + ": " + what);
}

void TSetupLog::Line(const std::string& text) {
  // With no opened file, every line is dropped, so a log that was never opened can still be
  // called.
  if (!file_) return;
  // The text is flattened to one line, converted from the ANSI code page to UTF-8, and ended with
  // CRLF.
  const std::string line = AnsiToUtf8(OneLine(text)) + "\r\n";
  DWORD written = 0;
  WriteFile(file_.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace setup
