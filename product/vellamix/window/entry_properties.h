// The fields the properties box shows: those of one entry (name, sizes, ratio, method, date,
// attributes, whether it is locked, and the CRC-32 of its data where the entry's note holds one),
// or, with no entry chosen, those of the archive (its file, size, entries, comment and the stamps
// of its creation). The fields the list shows come from the contents already read; the CRC-32,
// the comment and the stamps are read from the archive file, and left out when it is not one of
// our own archives (or cannot be read now).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "product/vellamix/window/archive_contents.h"

namespace window {

// A field's name and its value, as the box shows them.
using TPropertyRow = std::pair<std::string, std::string>;

// The fields of the entry of that index.
std::vector<TPropertyRow> EntryProperties(const TArchiveContents& contents, int entry);

// The fields of the archive.
std::vector<TPropertyRow> ArchiveProperties(const TArchiveContents& contents);

}  // namespace window
