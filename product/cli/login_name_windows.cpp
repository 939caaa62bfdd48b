// The login name on Windows: the USERNAME environment variable, read wide, in UTF-8.
#include <windows.h>

#include "product/cli/login_name.h"
#include "win/wide_text.h"

namespace cli {

std::string LoginName() {
  wchar_t name[256];
  const DWORD length = GetEnvironmentVariableW(L"USERNAME", name, 256);
  return length == 0 || length >= 256 ? std::string() : win::WideToUtf8(std::wstring_view(name, length));
}

}  // namespace cli
