// MakeDirectoryPath: strip one trailing separator, stop at a bare drive, a root or an existing
// folder, else make the parent first and then the folder itself.
#include "archive/make_directory_path.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "rtl/exception.h"

#ifdef _WIN32
#include <direct.h>
#endif

namespace archive {

using namespace rtl;

namespace {

#ifdef _WIN32
// Paths shorter than this are a bare drive ("C:") or nothing; they are never created.
constexpr size_t kShortestCreatedPath = 3;
bool IsSeparator(char c) { return c == '\\' || c == '/'; }
int CreateFolder(const std::string& path) { return _mkdir(path.c_str()); }
bool IsExistingFolder(const std::string& path) {
  struct _stat info;
  return _stat(path.c_str(), &info) == 0 && (info.st_mode & _S_IFDIR) != 0;
}
#else
constexpr size_t kShortestCreatedPath = 1;
bool IsSeparator(char c) { return c == '/' || c == '\\'; }
int CreateFolder(const std::string& path) { return mkdir(path.c_str(), 0777); }
bool IsExistingFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
#endif

std::string NativeSeparators(std::string path) {
#ifndef _WIN32
  for (char& c : path)
    if (c == '\\') c = '/';
#endif
  return path;
}

void MakeFolderAndParents(const std::string& given) {
  if (given.empty()) return;
  std::string path = given;
  if (IsSeparator(path.back())) path.pop_back();
  if (path.size() < kShortestCreatedPath || IsExistingFolder(path)) return;
  const size_t last = path.find_last_of("\\/");
  if (last != std::string::npos) MakeFolderAndParents(path.substr(0, last + 1));
  if (CreateFolder(path) == 0) return;
  const int error = errno;
  if (error == EEXIST && IsExistingFolder(path)) return;
  throw EInOutError("Cannot create folder \"" + path + "\". " + std::strerror(error));
}

}  // namespace

void MakeDirectoryPath(const std::string& path) { MakeFolderAndParents(NativeSeparators(path)); }

}  // namespace archive
