// TOpenFolder on Linux: the folder held open, and every name looked up from it with the *at
// calls, links never followed.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "product/cli/open_folder.h"
#include "product/cli/open_folder_platform.h"
#include "product/cli/system_error_text.h"

namespace cli {

using namespace rtl;

TOpenFolder TOpenFolder::Open(const std::string& path, bool create) {
  // An empty path is opened as ".", while path_ keeps "" so that PathOf names the files bare.
  const std::string folder = path.empty() ? "." : path;
  if (create) MakeFolders(folder);
  TFileHandle handle(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!handle) throw EInOutError("Cannot open folder \"" + folder + "\". " + LastErrorReason());
  return TOpenFolder(path, std::move(handle));
}

TOpenFolder TOpenFolder::Subfolder(const std::string& name) const {
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  const std::string path = PathOf(name);
  // O_NOFOLLOW makes a link at name fail with ELOOP instead of being opened, and only a missing
  // name (ENOENT) is made.
  TFileHandle handle(openat(Handle(), name.c_str(), kFlags));
  if (!handle && errno == ENOENT) {
    // EEXIST means the name appeared meanwhile; the second openat then decides whether it is a
    // folder.
    if (mkdirat(Handle(), name.c_str(), 0777) != 0 && errno != EEXIST)
      throw EInOutError("Cannot create folder \"" + path + "\". " + LastErrorReason());
    handle = TFileHandle(openat(Handle(), name.c_str(), kFlags));
  }
  if (handle) return TOpenFolder(path, std::move(handle));
  // ELOOP (a link) and ENOTDIR (not a folder) mean a name in the way, and KindOf then picks the
  // refusal's words.
  if (errno != ELOOP && errno != ENOTDIR)
    throw EInOutError("Cannot open folder \"" + path + "\". " + LastErrorReason());
  throw ENameInTheWay("\"" + path + "\" " + (KindOf(name) == TNameKind::Link ? kLinkRefusal : kNotAFolder));
}

TNameKind TOpenFolder::KindOf(const std::string& name) const {
  struct stat info;
  // AT_SYMLINK_NOFOLLOW describes a link itself; any failure of fstatat counts as Missing.
  if (fstatat(Handle(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return TNameKind::Missing;
  if (S_ISLNK(info.st_mode)) return TNameKind::Link;
  if (S_ISDIR(info.st_mode)) return TNameKind::Folder;
  return S_ISREG(info.st_mode) ? TNameKind::File : TNameKind::Other;
}

}  // namespace cli
