// See archive_work.h.
#include "product/vellamix/window/archive_work.h"

#include <optional>

#include "product/cli/archive_reader.h"
#include "product/cli/output_streams.h"

namespace {

// The bytes each selected entry will read, by name.
TJobPlan ReadPlan(const std::string& archive, const TEntrySelection& selection) {
  TArchiveReader reader(archive, 0, {});
  TJobPlan plan;
  reader.ForEachEntry(
      [&](const EntryRecord& record, const std::string& name) {
        if (selection.Includes(name)) plan[name] += record.CompressedSize;
      },
      TArchiveReader::TPastTotal::Visit);
  return plan;
}

// Expands the smallest selected locked entry with the key, so that a wrong key is known before
// any work is done. Raises EWrongKey for a wrong key.
void CheckKey(const std::string& archive, int32_t key, const TEntrySelection& selection, TJobProgress& progress) {
  TArchiveReader reader(archive, key, [&](int32_t& percent) { progress.EntryProgress(percent); });
  std::optional<std::string> smallest;
  int32_t smallestSize = 0;
  reader.ForEachEntry(
      [&](const EntryRecord& record, const std::string& name) {
        if (record.KeyMode <= 0 || !selection.Includes(name)) return;
        if (!smallest || record.CompressedSize < smallestSize) {
          smallest = name;
          smallestSize = record.CompressedSize;
        }
      },
      TArchiveReader::TPastTotal::Visit);
  if (!smallest) return;
  progress.SetPlan({{*smallest, smallestSize}});
  bool checked = false;
  reader.ForEachEntry([&](const EntryRecord& record, const std::string& name) {
    if (checked || name != *smallest) return;
    progress.EntryBegun(name);
    TCountingStream nowhere;
    reader.ExpandCurrent(record, name, nowhere);
    checked = true;
  });
}

TPackOptions WindowPackOptions() {
  TPackOptions options;
  options.Quiet = true;
  return options;
}

// Packs the items into the archive, keeping its entries.
TPackOutcome PackInto(const std::string& archive, const std::vector<TPackItem>& items, TJobProgress& progress) {
  TPackTarget target(archive, false);
  TJobPlan plan;
  for (const TPackItem& item : items) plan[item.EntryName] = item.Size >= 0 ? item.Size : ReadFileFacts(item.Path).Size;
  progress.SetPlan(std::move(plan));
  return PackFiles(target, items, WindowPackOptions());
}

}  // namespace

void CreateArchive(const std::string& path) {
  TPackTarget target(path, true);
  PackFiles(target, {}, WindowPackOptions());
}

TPackOutcome AddToArchive(const std::string& archive, const std::vector<std::string>& paths, TJobProgress& progress) {
  std::vector<TPackItem> items;
  for (const std::string& path : paths) {
    const std::vector<TPackItem> named = CollectNamed(path);
    items.insert(items.end(), named.begin(), named.end());
  }
  return PackInto(archive, items, progress);
}

TPackOutcome PackFolderIntoArchive(const std::string& folder, TJobProgress& progress) {
  return PackInto(FolderArchive(folder), CollectFolder(folder, ""), progress);
}

TExtraction ExtractFromArchive(const std::string& archive, const std::string& folder, int32_t key,
                               const std::vector<std::string>& names, TJobProgress& progress) {
  const TEntrySelection selection{names};
  CheckKey(archive, key, selection, progress);
  progress.SetPlan(ReadPlan(archive, selection));
  return ExtractArchive(archive, folder, key, true, selection);
}

TTestOutcome TestArchiveEntries(const std::string& archive, int32_t key, const std::vector<std::string>& names,
                                TJobProgress& progress) {
  const TEntrySelection selection{names};
  CheckKey(archive, key, selection, progress);
  progress.SetPlan(ReadPlan(archive, selection));
  return TestArchive(archive, key, true, selection);
}

TPackOutcome DeleteFromArchive(const std::string& archive, const std::vector<std::string>& names) {
  TPackTarget target(archive, false);
  TPackOptions options = WindowPackOptions();
  options.Removed.Names = names;
  return PackFiles(target, {}, options);
}
