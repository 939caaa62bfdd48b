// Path routines: a path is split at its last backslash or drive colon into its folder part and
// its file name; an extension is the file name's last dot and what follows it.
#include "install/path_routines.h"

#include <windows.h>

namespace install {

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

namespace {

// The text in UTF-16, from the ANSI code page.
std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                  static_cast<int>(wide.size())));
  return wide;
}

}  // namespace

bool SamePathName(const std::string& a, const std::string& b) {
  // The file system's own comparison: UTF-16 units compared through the system's upper-case table.
  const std::wstring wideA = Wide(a), wideB = Wide(b);
  return CompareStringOrdinal(wideA.data(), static_cast<int>(wideA.size()), wideB.data(),
                              static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace install
