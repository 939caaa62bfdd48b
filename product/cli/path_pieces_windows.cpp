// Path pieces on Windows: "\" and "/" separate components, and "C:" names a drive.
#include "product/cli/path_pieces.h"

#include <windows.h>

#include "win/wide_text.h"

namespace cli {

using namespace win;

const char kPathSeparator = '\\';
const char kPathSeparators[] = "\\/";

bool IsBareDrive(const std::string& name) { return name.size() == 2 && name[1] == ':'; }

// Windows compares names without regard to case, every script's letters alike: the component is
// folded in UTF-16 to capitals by the system's own table, not a language's rules, as the file
// system compares names.
std::string FoldedComponent(std::string component) {
  std::wstring wide = Utf8ToWide(component);
  if (wide.empty()) return component;
  const int length = static_cast<int>(wide.size());
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.data(), length, wide.data(), length, nullptr, nullptr,
                    0) == 0)
    return component;
  return WideToUtf8(wide);
}

}  // namespace cli
