// See numbered_name.h.
#include "product/cli/numbered_name.h"

namespace cli {

std::string NumberedName(const std::string& stem, int n, const std::string& extension) {
  return n == 1 ? stem + extension : stem + " (" + std::to_string(n) + ")" + extension;
}

std::string NumberedFileName(const std::string& name, int n) {
  const size_t dot = name.find_last_of('.');
  // Without a dot, or with only a leading one, the whole name is the stem: "a.tar.gz" with n = 2
  // gives "a.tar (2).gz".
  const size_t stem = dot == std::string::npos || dot == 0 ? name.size() : dot;
  return NumberedName(name.substr(0, stem), n, name.substr(stem));
}

}  // namespace cli
