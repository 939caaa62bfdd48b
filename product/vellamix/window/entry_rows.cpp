// See entry_rows.h.
#include "product/vellamix/window/entry_rows.h"

#include <algorithm>

#include "product/vellamix/window/entry_columns.h"

using namespace vellamix;

namespace window {

namespace {

constexpr char kUpName[] = "..";

// The place of a row's kind: the ".." row, then folders, then files.
int KindRank(const TEntryRow& row) { return row.Up ? 0 : (row.Item.IsFolder ? 1 : 2); }

}  // namespace

std::vector<TEntryRow> FolderRows(const TArchiveFolders& folders, const std::string& folder) {
  std::vector<TEntryRow> rows;
  // The ".." row stands for no entry; its Path is the folder above, which the list opens when the
  // row is chosen.
  if (!folder.empty()) rows.push_back({.Item = {.IsFolder = true, .Name = kUpName, .Path = TArchiveFolders::Parent(folder)}, .Up = true});
  // Items are moved out of the list ItemsOf returns.
  for (TFolderItem& item : folders.ItemsOf(folder)) rows.push_back({.Item = std::move(item)});
  return rows;
}

std::vector<TEntryRow> AllFileRows(const std::vector<TArchiveEntry>& entries) {
  std::vector<TEntryRow> rows;
  rows.reserve(entries.size());
  // IsFolder stays false and the entry's index is stored, so RowText and SortRows can reach the
  // entry.
  for (size_t entry = 0; entry < entries.size(); ++entry)
    rows.push_back({.Item = {.Name = EntryColumnText(entries[entry], ecName),
                             .Entry = static_cast<int>(entry),
                             .Size = entries[entry].ExpandedSize}});
  return rows;
}

std::string RowText(const TEntryRow& row, const std::vector<TArchiveEntry>& entries, TEntryColumn column) {
  if (column == ecName) return row.Item.Name;
  if (!row.Item.IsFolder) return EntryColumnText(entries[row.Item.Entry], column);
  // Folder rows show only a size, which is grouped; the ".." row shows nothing but its name.
  return column == ecSize && !row.Up ? GroupedNumber(row.Item.Size) : std::string();
}

void SortRows(std::vector<TEntryRow>& rows, const std::vector<TArchiveEntry>& entries, TEntryColumn column,
              bool descending) {
  std::stable_sort(rows.begin(), rows.end(), [&](const TEntryRow& a, const TEntryRow& b) {
    if (KindRank(a) != KindRank(b)) return KindRank(a) < KindRank(b);
    // Only one ".." row exists, so two such rows compare equal, which keeps the ordering strict.
    if (a.Up) return false;
    int order = 0;
    if (a.Item.IsFolder) {
      // Sizes are compared rather than subtracted, because a 64-bit difference would not fit in
      // the int.
      order = column == ecSize ? (a.Item.Size < b.Item.Size ? -1 : (b.Item.Size < a.Item.Size ? 1 : 0))
                               : CompareNames(a.Item.Name, b.Item.Name);
    } else {
      // Copies are made so that the name shown can replace the stored name without changing the
      // entries list.
      TArchiveEntry first = entries[a.Item.Entry], second = entries[b.Item.Entry];
      first.Name = a.Item.Name;  // the name shown: the file's own in a folder, the path otherwise
      second.Name = b.Item.Name;
      order = CompareEntries(first, second, column);
    }
    // Descending order tests order > 0 instead of negating the result, so equal rows still give
    // false and keep their order; the kind rank above is never reversed, so the ".." row and the
    // folders stay first.
    return descending ? order > 0 : order < 0;
  });
}

}  // namespace window
