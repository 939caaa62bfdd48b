// The folder beside an archive: its name without the extension, numbered while taken.
#include "product/cli/folder_beside.h"

#include "product/cli/numbered_name.h"
#include "product/cli/path_pieces.h"
#include "rtl/exception.h"

namespace cli {

using namespace rtl;

std::string FolderBeside(const std::string& archive, const std::function<bool(const std::string&)>& take) {
  const std::string stem = JoinPath(ParentFolder(archive), WithoutExtension(LastComponent(archive)));
  for (int n = 1; n <= kMostNumberedNames; ++n) {
    const std::string candidate = NumberedName(stem, n);
    if (take(candidate)) return candidate;
  }
  throw Exception("Cannot find a free folder name beside \"" + archive + "\"");
}

}  // namespace cli
