// a: packs files and folders into a new archive. A file becomes "\NAME"; a folder's files become
// "\FOLDER\..." with their paths below it. The archive itself is never packed into itself.
#include <algorithm>

#include "product/cli/console_text.h"
#include "product/cli/entry_path.h"
#include "product/cli/file_system.h"
#include "product/cli/pack_files.h"
#include "product/cli/verbs.h"
#include "rtl/exception.h"

int AddVerb(const TCommandLine& line) {
  std::vector<TPackItem> items;
  for (const std::string& path : line.Names) {
    const std::string name = LastComponent(path);
    if (!FitsArchiveNames(name)) throw Exception("Cannot pack \"" + path + "\": its name has characters outside Windows-1251");
    if (IsDirectory(path)) {
      // "." and a root have no name of their own: their files go to the archive's root.
      const bool named = !name.empty() && name != "." && name != ".." && name.find(':') == std::string::npos &&
                         name != "/" && name != "\\";
      const std::vector<TPackItem> below = CollectFolder(path, named ? RelativePathToEntryName(name) : "");
      items.insert(items.end(), below.begin(), below.end());
    } else if (IsRegularFile(path)) {
      items.push_back({path, RelativePathToEntryName(name)});
    } else {
      throw Exception("Cannot pack \"" + path + "\": no such file or folder");
    }
  }
  // An archive being replaced may lie among the files packed: leave it out.
  items.erase(std::remove_if(items.begin(), items.end(),
                             [&](const TPackItem& item) { return SameFile(item.Path, line.Archive); }),
              items.end());
  const int count = PackFiles(line.Archive, items, line.Method, line.Key, line.Comment, line.Quiet);
  if (!line.Quiet) WriteOut("Packed " + std::to_string(count) + (count == 1 ? " file" : " files") + " into \"" + line.Archive + "\"\n");
  return 0;
}
