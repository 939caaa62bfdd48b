// The walk below a folder on Windows: FindFirstFile and FindNextFile, which give each name's
// attributes and size at once.
#include "product/cli/folder_walk.h"

#include <windows.h>

#include <algorithm>

#include "product/cli/path_pieces.h"
#include "product/cli/system_error_text.h"
#include "rtl/exception.h"
#include "win/unique_handle.h"
#include "win/wide_text.h"

namespace cli {

using namespace win;
using namespace rtl;

namespace {

// Each name's attributes and size come from the find data, without a separate call per name. A
// reparse point counts as a link.
void WalkFolder(const std::string& folder, const std::string& prefix, const TSkipped& skipped,
                std::vector<TFoundFile>& out) {
  WIN32_FIND_DATAW found;
  // The pattern "folder\*" matches every name in the folder, including "." and "..".
  const TFindHandle search(FindFirstFileW(Utf8ToWide(JoinPath(folder, "*")).c_str(), &found));
  if (!search) throw EInOutError("Cannot read folder \"" + folder + "\". " + LastErrorReason());
  std::vector<TFoundFile> files;
  std::vector<std::string> folders;
  bool empty = true;
  do {
    const std::string name = WideToUtf8(found.cFileName);
    if (name == "." || name == "..") continue;
    empty = false;
    const bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // Sizes come from two 32-bit halves: a high part of 1 and a low part of 5 give 4294967301. A
    // link to a file is listed with size 0.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      files.push_back({prefix + name, link ? 0 : (static_cast<int64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow});
    else if (link)
      skipped(JoinPath(folder, name), kFolderLinkSkipped);
    else
      folders.push_back(name);
  } while (FindNextFileW(search.Get(), &found));
  if (empty && !prefix.empty()) out.push_back({prefix.substr(0, prefix.size() - 1), 0, true});
  // Files are sorted here, so the order does not depend on the order in which the search returns
  // names.
  std::sort(files.begin(), files.end(), [](const TFoundFile& a, const TFoundFile& b) { return a.Relative < b.Relative; });
  out.insert(out.end(), files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  for (const std::string& name : folders) WalkFolder(JoinPath(folder, name), prefix + name + "\\", skipped, out);
}

}  // namespace

// The walk starts with an empty prefix, so the folder itself is never reported as an empty folder.
std::vector<TFoundFile> ListFilesBelow(const std::string& folder, const TSkipped& skipped) {
  std::vector<TFoundFile> out;
  WalkFolder(folder, "", skipped, out);
  return out;
}

}  // namespace cli
