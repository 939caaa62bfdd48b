// TOpenFolder on Windows: no folder is held open (the Win32 interface has no calls relative
// to one); every name is checked for a reparse point before it is used.
#include <windows.h>

#include "product/cli/file_status.h"
#include "product/cli/open_folder.h"
#include "product/cli/open_folder_platform.h"
#include "product/cli/system_error_text.h"
#include "win/wide_text.h"

namespace cli {

using namespace win;
using namespace rtl;

TOpenFolder TOpenFolder::Open(const std::string& path, bool create) {
  const std::string folder = path.empty() ? "." : path;
  if (create) MakeFolders(folder);
  if (!IsDirectory(folder)) throw EInOutError("Cannot open folder \"" + folder + "\": no such folder");
  return TOpenFolder(path, TFileHandle());
}

TOpenFolder TOpenFolder::Subfolder(const std::string& name) const {
  const std::string path = PathOf(name);
  if (KindOf(name) == TNameKind::Missing && !CreateDirectoryW(Utf8ToWide(path).c_str(), nullptr) &&
      GetLastError() != ERROR_ALREADY_EXISTS)
    throw EInOutError("Cannot create folder \"" + path + "\". " + LastErrorReason());
  switch (KindOf(name)) {
    case TNameKind::Folder: return TOpenFolder(path, TFileHandle());
    case TNameKind::Link: throw ENameInTheWay("\"" + path + "\" " + kLinkRefusal);
    default: throw ENameInTheWay("\"" + path + "\" " + kNotAFolder);
  }
}

TNameKind TOpenFolder::KindOf(const std::string& name) const {
  const DWORD a = GetFileAttributesW(Utf8ToWide(PathOf(name)).c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return TNameKind::Missing;
  if (a & FILE_ATTRIBUTE_REPARSE_POINT) return TNameKind::Link;
  return (a & FILE_ATTRIBUTE_DIRECTORY) ? TNameKind::Folder : TNameKind::File;
}

}  // namespace cli
