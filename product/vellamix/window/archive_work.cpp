// See archive_work.h.
#include "product/vellamix/window/archive_work.h"

#include <optional>

#include "product/cli/archive_reader.h"
#include "product/cli/console_text.h"
#include "product/cli/output_streams.h"
#include "product/cli/selected_entries.h"

namespace window {

namespace {

// Expands the smallest selected locked entry with the key, so that a wrong key is known before
// any work is done. Raises EWrongKey for a wrong key, EOperationCancelled when the user cancelled.
void CheckKey(const std::string& archive, int32_t key, const TEntrySelection& selection, TJobProgress& progress) {
  TArchiveReader reader(archive, key, {});
  std::optional<TSelectedEntry> smallest;
  reader.ForEachEntry(
      [&](const EntryRecord& record, const std::string& name) {
        if (record.KeyMode <= 0 || !selection.Includes(name)) return;
        if (!smallest || record.CompressedSize < smallest->Record.CompressedSize)
          smallest = TSelectedEntry{record, name, reader.Source().Position()};
      },
      TArchiveReader::TPastTotal::Visit);
  if (!smallest) return;
  const TEntryFacts entry{ArchiveToNative(smallest->Name), smallest->Record.CompressedSize};
  progress.TotalsKnown({1, entry.Bytes});
  progress.EntryStarted(entry);
  TCountingStream nowhere;
  try {
    reader.ExpandAt(smallest->Record, smallest->Name, smallest->DataOffset, nowhere, ListenerProgress(progress));
  } catch (...) {
    StopIfCancelled(progress);  // the expansion failed because it was cancelled
    throw;
  }
  progress.EntryFinished(entry);
}

// Packs the items into the archive at the level, keeping its entries; a key other than 0 locks them.
TPackOutcome PackInto(const std::string& archive, const std::vector<TPackItem>& items, int32_t key, int level,
                      TJobProgress& progress) {
  TPackTarget target(archive, false);
  TPackOptions options;
  options.Key = key;
  options.Level = level;
  return PackFiles(target, items, options, progress);
}

}  // namespace

void CreateArchive(const std::string& path) {
  TPackTarget target(path, true);
  TOperationListener nobody;  // nothing to tell: no entry is packed
  PackFiles(target, {}, {}, nobody);
}

TPackOutcome AddToArchive(const std::string& archive, const std::vector<std::string>& paths, int32_t key, int level,
                          TJobProgress& progress) {
  if (key != 0) CheckKey(archive, key, TEntrySelection{}, progress);
  std::vector<TPackItem> items;
  for (const std::string& path : paths) {
    const std::vector<TPackItem> named = CollectNamed(path, progress);
    items.insert(items.end(), named.begin(), named.end());
  }
  return PackInto(archive, items, key, level, progress);
}

TPackOutcome PackFolderIntoArchive(const std::string& folder, int level, TJobProgress& progress) {
  const std::vector<TPackItem> items = CollectFolder(folder, "", progress);
  if (items.empty()) throw ENothingToPack();
  return PackInto(FolderArchive(folder), items, 0, level, progress);
}

TExtraction ExtractFromArchive(const std::string& archive, const std::string& folder, int32_t key,
                               const std::vector<std::string>& names, TJobProgress& progress) {
  const TEntrySelection selection{names};
  CheckKey(archive, key, selection, progress);
  return ExtractArchive(archive, folder, key, selection, 0, progress);
}

TTestOutcome TestArchiveEntries(const std::string& archive, int32_t key, const std::vector<std::string>& names,
                                TJobProgress& progress) {
  const TEntrySelection selection{names};
  CheckKey(archive, key, selection, progress);
  return TestArchive(archive, key, selection, 0, progress);
}

TPackOutcome DeleteFromArchive(const std::string& archive, const std::vector<std::string>& names,
                               TJobProgress& progress) {
  TPackTarget target(archive, false);
  TPackOptions options;
  options.Removed.Names = names;
  return PackFiles(target, {}, options, progress);
}

}  // namespace window
