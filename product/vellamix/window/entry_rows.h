// The rows of the archiver window's list: in the folder view the items of one folder of the
// archive (a ".." row first below the top, then its subfolders, then its files), in the view of
// all files every entry with its whole path. What each column shows for a row, and the order a
// column sorts the rows in: the ".." row stays first and the folders before the files whichever
// way the list is sorted; folders sort by name (by size in the size column), files by the column.
#pragma once

#include <string>
#include <vector>

#include "product/vellamix/archive_folders.h"
#include "product/vellamix/window/archive_contents.h"
#include "product/vellamix/window/archive_form_ids.h"

namespace window {

struct TEntryRow {
  vellamix::TFolderItem Item;  // the folder or entry the row shows
  bool Up = false;             // the ".." row, which leads to the folder above (Item.Path)
  // Whether two rows show the same folder or entry.
  bool Same(const TEntryRow& other) const {
    return Up == other.Up && Item.IsFolder == other.Item.IsFolder && Item.Entry == other.Item.Entry &&
           Item.Path == other.Item.Path;
  }
};

// The rows of folder (see archive_folders.h), the ".." row first below the top.
std::vector<TEntryRow> FolderRows(const vellamix::TArchiveFolders& folders, const std::string& folder);
// Every entry, its name the whole path, in archive order.
std::vector<TEntryRow> AllFileRows(const std::vector<TArchiveEntry>& entries);

// The text of a row's column; a file row's name is its item's name (the whole path in the view of
// all files).
std::string RowText(const TEntryRow& row, const std::vector<TArchiveEntry>& entries, TEntryColumn column);

// Sorts the rows by the column as described above; equal rows keep their order.
void SortRows(std::vector<TEntryRow>& rows, const std::vector<TArchiveEntry>& entries, TEntryColumn column,
              bool descending);

}  // namespace window
