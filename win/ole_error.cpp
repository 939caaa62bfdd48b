// System error texts for shell and COM failures.
#include "win/ole_error.h"

#include <cstdio>

namespace win {

std::string SysErrorMessage(DWORD code) {
  char buffer[512] = {};
  // Length is 0 when the system has no text for the code. Inserts are ignored, so a "%1" in the
  // text stays as written.
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                                    FORMAT_MESSAGE_ARGUMENT_ARRAY,
                                nullptr, code, 0, buffer, sizeof buffer, nullptr);
  std::string text(buffer, length);
  // Strips the line break and the full stop the system puts at the end, so "Access is denied.\r\n"
  // becomes "Access is denied".
  while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.'))
    text.pop_back();
  return text;
}

void OleCheck(HRESULT result) {
  if (SUCCEEDED(result)) return;
  std::string message = SysErrorMessage(static_cast<DWORD>(result));
  if (message.empty()) {
    char code[32];
    // The code is printed as eight lowercase hex digits, e.g. 0x8000FFFF gives "OLE error
    // 8000ffff".
    std::snprintf(code, sizeof code, "OLE error %.8lx", static_cast<unsigned long>(result));
    message = code;
  }
  throw EOleSysError(message, result);
}

}  // namespace win
