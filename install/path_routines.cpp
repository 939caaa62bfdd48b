// Path routines: a path is split at its last backslash or drive colon into its folder part and
// its file name; an extension is the file name's last dot and what follows it.
#include "install/path_routines.h"

namespace {

// Index just past the folder part of the path (0 when it has none).
size_t FileNameStart(const std::string& path) {
  size_t separator = path.find_last_of("\\:");
  return separator == std::string::npos ? 0 : separator + 1;
}

}  // namespace

std::string AddBackslash(const std::string& path) {
  if (!path.empty() && path.back() == '\\') return path;
  return path + '\\';
}

std::string ExtractFilePath(const std::string& path) { return path.substr(0, FileNameStart(path)); }

std::string ExtractFileName(const std::string& path) { return path.substr(FileNameStart(path)); }

std::string FileNameWithoutExt(const std::string& path) {
  std::string name = ExtractFileName(path);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}
