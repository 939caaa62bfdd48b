// Path pieces on Windows: "\" and "/" separate components, and "C:" names a drive.
#include "product/cli/path_pieces.h"

const char kPathSeparator = '\\';
const char kPathSeparators[] = "\\/";

bool IsBareDrive(const std::string& name) { return name.size() == 2 && name[1] == ':'; }

// Windows compares names without regard to case; the names are Windows-1251 here, so the
// Cyrillic capitals (0xC0-0xDF) and Ё (0xA8) fold to their small letters too.
std::string FoldedComponent(std::string component) {
  for (char& c : component) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') c = static_cast<char>(u + ('a' - 'A'));
    if (u >= 0xC0 && u <= 0xDF) c = static_cast<char>(u + 0x20);
    if (u == 0xA8) c = static_cast<char>(0xB8);
  }
  return component;
}
