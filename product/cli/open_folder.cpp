// TOpenFolder, the part shared by both platforms: names joined to the folder's path, the check
// before a file is written, and the making of the folder's path.
#include "product/cli/open_folder.h"

#include "product/cli/file_status.h"
#include "product/cli/new_folder.h"
#include "product/cli/open_folder_platform.h"
#include "product/cli/path_pieces.h"

namespace cli {

void MakeFolders(const std::string& path) {
  for (size_t end = 0; end != std::string::npos;) {
    end = path.find_first_of(kPathSeparators, end + 1);
    const std::string prefix = path.substr(0, end);
    if (prefix.empty() || IsBareDrive(prefix) || IsDirectory(prefix)) continue;
    CreateNewFolder(prefix);  // false when it appeared meanwhile, which is as good
  }
}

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

}  // namespace cli
