// /fi FOLDER (the command line the setup registers for folders): packs the folder's files, named
// by their paths below it, into FOLDER.vma beside it, and says where.
#include <algorithm>

#include "product/cli/console_text.h"
#include "product/cli/file_system.h"
#include "product/cli/pack_files.h"
#include "product/cli/verbs.h"
#include "rtl/exception.h"

namespace {
constexpr const char* kArchiveExtension = ".vma";
}

int PackFolderVerb(const TCommandLine& line) {
  const std::string folder = StripTrailingSeparators(line.Archive);
  if (!IsDirectory(folder)) throw Exception("Cannot pack \"" + folder + "\": no such folder");
  const std::string archive = folder + kArchiveExtension;
  std::vector<TPackItem> items = CollectFolder(folder, "");
  items.erase(std::remove_if(items.begin(), items.end(),
                             [&](const TPackItem& item) { return SameFile(item.Path, archive); }),
              items.end());
  const int count = PackFiles(archive, items, line.Method, line.Key, line.Comment, line.Quiet);
  WriteOut("Packed " + std::to_string(count) + (count == 1 ? " file" : " files") + " into \"" + archive + "\"\n");
  return 0;
}
