// A new folder and the clearing of empty ones, on Linux: mkdir, lstat (links are not entered)
// and rmdir, which refuses a folder that is not empty.
#include "product/cli/new_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "product/cli/folder_listing_posix.h"
#include "product/cli/path_pieces.h"
#include "product/cli/system_error_text.h"
#include "rtl/exception.h"

namespace cli {

using namespace rtl;

bool CreateNewFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0777) == 0) return true;
  if (errno == EEXIST) return false;
  throw EInOutError("Cannot create folder \"" + path + "\". " + LastErrorReason());
}

void RemoveEmptyFolders(const std::string& path) {
  try {
    for (const std::string& name : FolderNames(path)) {
      struct stat info;
      if (lstat(JoinPath(path, name).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) RemoveEmptyFolders(JoinPath(path, name));
    }
  } catch (const EInOutError&) {
    // A folder that cannot be read is not empty as far as anyone can tell: it stays.
    return;
  }
  rmdir(path.c_str());
}

}  // namespace cli
