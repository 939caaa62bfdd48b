// The columns of the entry list: the text each shows for an entry and the order each sorts by.
//
// Name: the entry's path without its leading backslash. Size and packed size: bytes, grouped in
// threes by the user's locale. Ratio: the packed size as a percentage of the size. Method: the
// method's name (as another format names it, for ZIP and LZH entries). Date: day, month, year,
// hours and minutes. Attributes: the letters R (read-only), H (hidden), S (system), A (archive) of
// the bits set. Locked: "Да" for an entry that needs the key.
#pragma once

#include <cstdint>
#include <string>

#include "product/vellamix/window/archive_contents.h"
#include "product/vellamix/window/archive_form_ids.h"

namespace window {

std::string EntryColumnText(const TArchiveEntry& entry, TEntryColumn column);

// Negative, zero or positive as a sorts before, with or after b in that column (names compared
// as the user's locale compares them, without regard to case).
int CompareEntries(const TArchiveEntry& a, const TArchiveEntry& b, TEntryColumn column);
// Compares two names (UTF-8) as the user's locale orders them, without regard to case: below,
// at or above 0.
int CompareNames(const std::string& a, const std::string& b);

// An MS-DOS date-time as the date column shows it: day, month, year, hours and minutes.
std::string FileDateText(int32_t fileDate);
// A byte count with its digits grouped as the user's locale groups them.
std::string GroupedNumber(int64_t value);
// The packed size as a whole percentage of the expanded size (0 for an empty entry).
int RatioPercent(int64_t expanded, int64_t packed);

}  // namespace window
