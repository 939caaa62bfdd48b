// The names of the list's rows in UTF-16, for the entries of ZIP and LZH archives whose names hold
// characters that the window's code page (Windows-1251) has not: their rows show the whole name,
// as the archive holds it, through the list's wide texts.
#pragma once

#include <string>
#include <vector>

#include "product/vellamix/archive_folders.h"
#include "product/vellamix/window/archive_contents.h"
#include "product/vellamix/window/entry_rows.h"

namespace window {

// What the row's name column shows in UTF-16; "" when the window's text of the row shows it
// whole. A file row shows its entry's last name component (its whole path in the view of all
// files), a folder row its folder's name as the first entry below it with such a name spells it.
std::wstring RowWideName(const TEntryRow& row, const std::vector<TArchiveEntry>& entries,
                         const vellamix::TArchiveFolders& folders);

}  // namespace window
