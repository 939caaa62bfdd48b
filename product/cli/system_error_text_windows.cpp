// The last failure's reason on Windows: GetLastError, as FormatMessage words it, in UTF-8.
#include "product/cli/system_error_text.h"

#include <windows.h>

#include <iterator>

#include "win/wide_text.h"

namespace cli {

using namespace win;

std::string LastErrorReason() {
  // The code is read before FormatMessageW, whose own failure would change the last error.
  const DWORD code = GetLastError();
  wchar_t text[512] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, std::size(text),
                 nullptr);
  // The buffer starts zeroed, so a failed FormatMessageW leaves an empty reason, which becomes
  // "Error " and the code once the trailing line end and spaces are trimmed.
  std::string reason = WideToUtf8(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ')) reason.pop_back();
  return reason.empty() ? "Error " + std::to_string(code) : reason;
}

bool LastErrorIsDiskFull() {
  const DWORD code = GetLastError();
  return code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL;
}

}  // namespace cli
