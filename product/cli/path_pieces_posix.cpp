// Path pieces on Linux: "/" alone separates components, and there are no drives.
#include "product/cli/path_pieces.h"

namespace cli {

const char kPathSeparator = '/';
const char kPathSeparators[] = "/";

bool IsBareDrive(const std::string&) { return false; }

// Linux compares names byte for byte; the letters A-Z are folded all the same, as the archive
// compares entry names, so that entries that would meet on Windows also meet here.
std::string FoldedComponent(std::string component) {
  for (char& c : component) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') c = static_cast<char>(u + ('a' - 'A'));
  }
  return component;
}

}  // namespace cli
