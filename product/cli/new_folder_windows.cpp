// A new folder and the clearing of empty ones, on Windows: CreateDirectory, a search that skips
// reparse points (links are not entered) and RemoveDirectory, which refuses a folder that is not
// empty.
#include "product/cli/new_folder.h"

#include <windows.h>

#include "product/cli/path_pieces.h"
#include "product/cli/system_error_text.h"
#include "rtl/exception.h"
#include "win/unique_handle.h"
#include "win/wide_text.h"

namespace cli {

using namespace win;
using namespace rtl;

bool CreateNewFolder(const std::string& path) {
  if (CreateDirectoryW(Utf8ToWide(path).c_str(), nullptr)) return true;
  if (GetLastError() == ERROR_ALREADY_EXISTS) return false;
  throw EInOutError("Cannot create folder \"" + path + "\". " + LastErrorReason());
}

void RemoveEmptyFolders(const std::string& path) {
  WIN32_FIND_DATAW found;
  if (const TFindHandle search{FindFirstFileW(Utf8ToWide(JoinPath(path, "*")).c_str(), &found)}) {
    do {
      const std::string name = WideToUtf8(found.cFileName);
      if (name != "." && name != ".." && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
          !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        RemoveEmptyFolders(JoinPath(path, name));
    } while (FindNextFileW(search.Get(), &found));
  }
  RemoveDirectoryW(Utf8ToWide(path).c_str());
}

}  // namespace cli
