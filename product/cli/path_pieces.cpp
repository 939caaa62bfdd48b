// Path pieces, the same on every platform but for the separators (path_pieces_posix.cpp,
// path_pieces_windows.cpp).
#include "product/cli/path_pieces.h"

#include <cstring>

namespace cli {

namespace {

bool IsAnySeparator(char c) { return c != '\0' && std::strchr(kPathSeparators, c) != nullptr; }

}  // namespace

std::string StripTrailingSeparators(std::string path) {
  // A root ("/", "C:\\") keeps its separator.
  while (path.size() > 1 && IsAnySeparator(path.back()) && !(path.size() == 3 && path[1] == ':')) path.pop_back();
  return path;
}

std::string ParentFolder(const std::string& path) {
  const std::string p = StripTrailingSeparators(path);
  size_t i = p.size();
  while (i > 0 && !IsAnySeparator(p[i - 1])) --i;
  if (i == 0) return "";
  // "/x" and "C:\x" keep their root separator; elsewhere the separator goes.
  std::string parent = p.substr(0, i - 1);
  if (parent.empty() || parent.back() == ':') parent = p.substr(0, i);
  return StripTrailingSeparators(parent);
}

std::string LastComponent(const std::string& path) {
  const std::string p = StripTrailingSeparators(path);
  size_t i = p.size();
  while (i > 0 && !IsAnySeparator(p[i - 1])) --i;
  return p.substr(i);
}

std::string WithoutExtension(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return IsAnySeparator(folder.back()) ? folder + name : folder + kPathSeparator + name;
}

}  // namespace cli
