// Names of other formats on Windows: native text is Windows-1251 (the program is an ANSI program),
// so a name with a character outside it cannot be written and is refused.
#include "product/cli/format_archive.h"
#include "rtl/cp1251.h"

using namespace rtl;

bool Utf8ToNativeName(const std::string& utf8, std::string& native) {
  native = Utf8ToCp1251(utf8);
  return Cp1251ToUtf8(native) == utf8;
}

std::string NativeNameToUtf8(const std::string& native) { return Cp1251ToUtf8(native); }
