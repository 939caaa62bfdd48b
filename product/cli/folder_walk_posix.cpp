// The walk below a folder on Linux: readdir for the names, lstat for what each is, stat to
// follow a link.
#include "product/cli/folder_walk.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "product/cli/folder_listing_posix.h"
#include "product/cli/path_pieces.h"
#include "product/cli/system_error_text.h"
#include "rtl/exception.h"

namespace cli {

using namespace rtl;

namespace {

// Why a link is left out, from the failure of following it or what it leads to.
std::string SkippedLinkReason(int error, const struct stat* target) {
  // The caller passes errno straight after stat, so it still holds the reason stat failed; it is
  // read only when target is null.
  if (target == nullptr)
    return error == ELOOP ? "a loop of links" : error == ENOENT ? "a link to nothing" : std::string("a link that cannot be followed (") + std::strerror(error) + ")";
  // Only targets that are not regular files reach here, because the caller keeps links to regular
  // files, so anything that is not a folder is a pipe, socket or device.
  return S_ISDIR(target->st_mode) ? kFolderLinkSkipped : "a link to a pipe, socket or device";
}

// The prefix is this folder's path relative to the walk's root, with a trailing "/" ("" at the
// root). Each folder's files are listed in sorted name order before any of its subfolders are
// walked, which keeps the order stable.
void WalkFolder(const std::string& folder, const std::string& prefix, const TSkipped& skipped,
                std::vector<TFoundFile>& out) {
  std::vector<std::string> names = FolderNames(folder);
  // The root is never reported as empty. For a prefix of "a/b/", the entry is "a/b".
  if (names.empty() && !prefix.empty()) out.push_back({prefix.substr(0, prefix.size() - 1), 0, true});
  std::sort(names.begin(), names.end());
  std::vector<std::string> folders;
  for (const std::string& name : names) {
    struct stat info;
    const std::string path = JoinPath(folder, name);
    // lstat describes a link itself rather than what it leads to, so links can be told apart here.
    if (lstat(path.c_str(), &info) != 0) throw EInOutError("Cannot read \"" + path + "\". " + LastErrorReason());
    if (S_ISLNK(info.st_mode)) {
      struct stat target;
      // stat follows the whole chain of links; when it fails, errno tells a loop (ELOOP) from a
      // link to nothing (ENOENT).
      const bool followed = stat(path.c_str(), &target) == 0;
      if (followed && S_ISREG(target.st_mode))
        out.push_back({prefix + name, target.st_size});
      else
        skipped(path, SkippedLinkReason(errno, followed ? &target : nullptr));
    } else if (S_ISDIR(info.st_mode)) {
      // Subfolders are held back and walked only after every file of this folder has been added.
      folders.push_back(name);
    } else if (S_ISREG(info.st_mode)) {
      out.push_back({prefix + name, info.st_size});
    } else {
      skipped(path, S_ISFIFO(info.st_mode) ? "a named pipe" : S_ISSOCK(info.st_mode) ? "a socket" : "a device");
    }
  }
  for (const std::string& name : folders) WalkFolder(JoinPath(folder, name), prefix + name + "/", skipped, out);
}

}  // namespace

std::vector<std::string> FolderNames(const std::string& folder) {
  // The listing is closed when it goes out of scope, including when a later step throws.
  const TFolderListing listing(opendir(folder.c_str()));
  if (!listing) throw EInOutError("Cannot read folder \"" + folder + "\". " + LastErrorReason());
  std::vector<std::string> names;
  while (const dirent* item = readdir(listing.get())) {
    const std::string name = item->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  return names;
}

std::vector<TFoundFile> ListFilesBelow(const std::string& folder, const TSkipped& skipped) {
  std::vector<TFoundFile> out;
  WalkFolder(folder, "", skipped, out);
  return out;
}

}  // namespace cli
