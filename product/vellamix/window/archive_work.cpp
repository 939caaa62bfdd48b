// See archive_work.h.
#include "product/vellamix/window/archive_work.h"

#include <algorithm>

#include "product/cli/archive_reader.h"
#include "product/cli/entry_path.h"
#include "product/cli/extract_entries.h"
#include "product/cli/file_system.h"
#include "product/cli/output_streams.h"
#include "product/cli/pack_files.h"
#include "product/cli/progress_line.h"
#include "rtl/exception.h"

namespace {

constexpr uint8_t kPackMethod = 4;

// The files to pack for the paths, named as the a verb names them.
std::vector<TPackItem> PackItems(const std::vector<std::string>& paths) {
  std::vector<TPackItem> items;
  for (const std::string& path : paths) {
    const std::string name = LastComponent(path);
    if (IsDirectory(path)) {
      const std::vector<TPackItem> below = CollectFolder(path, RelativePathToEntryName(name));
      items.insert(items.end(), below.begin(), below.end());
    } else {
      items.push_back({path, RelativePathToEntryName(name)});
    }
  }
  return items;
}

// Packs the items into the archive, leaving the archive itself out.
int PackItemsInto(const std::string& archive, std::vector<TPackItem> items, TJobProgress& progress) {
  items.erase(std::remove_if(items.begin(), items.end(), [&](const TPackItem& item) { return SameFile(item.Path, archive); }),
              items.end());
  TJobPlan plan;
  for (const TPackItem& item : items) plan[item.EntryName] = ReadFileFacts(item.Path).Size;
  progress.SetPlan(std::move(plan));
  return PackFiles(archive, items, kPackMethod, 0, "", true);
}

}  // namespace

void CreateArchive(const std::string& path) { PackFiles(path, {}, kPackMethod, 0, "", true); }

int AddToArchive(const std::string& archive, const std::vector<std::string>& paths, TJobProgress& progress) {
  return PackItemsInto(archive, PackItems(paths), progress);
}

int PackFolderIntoArchive(const std::string& folder, const std::string& archive, TJobProgress& progress) {
  if (!IsDirectory(folder)) throw Exception("Cannot pack \"" + folder + "\": no such folder");
  return PackItemsInto(archive, CollectFolder(folder, ""), progress);
}

int ExtractFromArchive(const std::string& archive, const std::string& folder, int32_t key,
                       const std::vector<std::string>& names, TJobProgress& progress) {
  return ExtractArchive(archive, folder, key, true);
}

int TestArchive(const std::string& archive, int32_t key, const std::vector<std::string>& names, TJobProgress& progress) {
  TArchiveReader reader(archive, key, {});
  int count = 0;
  reader.ForEachEntry([&](const EntryRecord& record, const std::string& name) {
    progress.EntryBegun(name);
    TCountingStream nowhere;
    reader.ExpandCurrent(record, name, nowhere);
    ++count;
  });
  return count;
}

void DeleteFromArchive(const std::string& archive, const std::vector<std::string>& names, TJobProgress& progress) {
  throw Exception("Удаление ещё не готово");
}
