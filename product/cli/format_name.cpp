// Names of other formats: native text is UTF-8 on every system, as the formats hand their names
// on, so every name is native as it is.
#include "product/cli/format_archive.h"

namespace cli {

bool Utf8ToNativeName(const std::string& utf8, std::string& native) {
  native = utf8;
  return true;
}

std::string NativeNameToUtf8(const std::string& native) { return native; }

}  // namespace cli
