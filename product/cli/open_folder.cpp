// TOpenFolder: *at calls on Linux; attribute checks before every use on Windows.
#include "product/cli/open_folder.h"

#include <cerrno>

#include "product/cli/file_system.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

constexpr const char* kLinkRefusal = "is a link, and links in the target folder are never followed";
constexpr const char* kNotAFolder = "is in the way: it is not a folder";

// Makes every folder of path that does not exist yet, from the root down.
void MakeFolders(const std::string& path) {
  for (size_t end = 0; end != std::string::npos;) {
    end = path.find_first_of(PathSeparators, end + 1);
    const std::string prefix = path.substr(0, end);
    if (prefix.empty() || IsDirectory(prefix)) continue;
#ifdef _WIN32
    if (prefix.back() == ':') continue;  // a bare drive
    if (CreateDirectoryA(prefix.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) continue;
#else
    if (mkdir(prefix.c_str(), 0777) == 0 || errno == EEXIST) continue;
#endif
    throw EInOutError("Cannot create folder \"" + prefix + "\". " + LastErrorReason());
  }
}

}  // namespace

std::string TOpenFolder::PathOf(const std::string& name) const { return JoinPath(path_, name); }

void TOpenFolder::CheckFileName(const std::string& name) const {
  switch (KindOf(name)) {
    case TNameKind::Missing:
    case TNameKind::File: return;
    case TNameKind::Link: throw ENameInTheWay("\"" + PathOf(name) + "\" " + kLinkRefusal);
    case TNameKind::Folder: throw ENameInTheWay("a folder \"" + PathOf(name) + "\" is in the way");
    case TNameKind::Other: break;
  }
  throw ENameInTheWay("\"" + PathOf(name) + "\" is in the way: it is not a file");
}

#ifdef _WIN32

TOpenFolder TOpenFolder::Open(const std::string& path, bool create) {
  const std::string folder = path.empty() ? "." : path;
  if (create) MakeFolders(folder);
  if (!IsDirectory(folder)) throw EInOutError("Cannot open folder \"" + folder + "\": no such folder");
  return TOpenFolder(path, TFileHandle());
}

TOpenFolder TOpenFolder::Subfolder(const std::string& name) const {
  const std::string path = PathOf(name);
  if (KindOf(name) == TNameKind::Missing && !CreateDirectoryA(path.c_str(), nullptr) &&
      GetLastError() != ERROR_ALREADY_EXISTS)
    throw EInOutError("Cannot create folder \"" + path + "\". " + LastErrorReason());
  switch (KindOf(name)) {
    case TNameKind::Folder: return TOpenFolder(path, TFileHandle());
    case TNameKind::Link: throw ENameInTheWay("\"" + path + "\" " + kLinkRefusal);
    default: throw ENameInTheWay("\"" + path + "\" " + kNotAFolder);
  }
}

TNameKind TOpenFolder::KindOf(const std::string& name) const {
  const DWORD a = GetFileAttributesA(PathOf(name).c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return TNameKind::Missing;
  if (a & FILE_ATTRIBUTE_REPARSE_POINT) return TNameKind::Link;
  return (a & FILE_ATTRIBUTE_DIRECTORY) ? TNameKind::Folder : TNameKind::File;
}

#else

TOpenFolder TOpenFolder::Open(const std::string& path, bool create) {
  const std::string folder = path.empty() ? "." : path;
  if (create) MakeFolders(folder);
  TFileHandle handle(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!handle) throw EInOutError("Cannot open folder \"" + folder + "\". " + LastErrorReason());
  return TOpenFolder(path, std::move(handle));
}

TOpenFolder TOpenFolder::Subfolder(const std::string& name) const {
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  const std::string path = PathOf(name);
  TFileHandle handle(openat(Handle(), name.c_str(), kFlags));
  if (!handle && errno == ENOENT) {
    if (mkdirat(Handle(), name.c_str(), 0777) != 0 && errno != EEXIST)
      throw EInOutError("Cannot create folder \"" + path + "\". " + LastErrorReason());
    handle = TFileHandle(openat(Handle(), name.c_str(), kFlags));
  }
  if (handle) return TOpenFolder(path, std::move(handle));
  if (errno != ELOOP && errno != ENOTDIR)
    throw EInOutError("Cannot open folder \"" + path + "\". " + LastErrorReason());
  throw ENameInTheWay("\"" + path + "\" " + (KindOf(name) == TNameKind::Link ? kLinkRefusal : kNotAFolder));
}

TNameKind TOpenFolder::KindOf(const std::string& name) const {
  struct stat info;
  if (fstatat(Handle(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return TNameKind::Missing;
  if (S_ISLNK(info.st_mode)) return TNameKind::Link;
  if (S_ISDIR(info.st_mode)) return TNameKind::Folder;
  return S_ISREG(info.st_mode) ? TNameKind::File : TNameKind::Other;
}

#endif
