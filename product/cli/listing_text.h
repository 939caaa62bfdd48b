// How the l verb shows entries: for people, rows whose columns line up whatever the widths of the
// names and numbers and a total line; for programs (--json), one JSON object per entry per line.
// The rows are neutral, so that every archive format is listed alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// One entry as listed.
struct TListedEntry {
  std::string Name;              // its name, UTF-8 ("\FOLDER\FILE", or as the format writes it)
  int64_t Size = 0;              // expanded bytes
  int64_t Packed = 0;            // stored bytes
  std::string Method;            // the method's name
  int64_t Modified = 0;          // its date, seconds since 1970-01-01 UTC
  uint16_t Attributes = 0;       // its DOS attributes (R H S D A)
  std::optional<uint32_t> Crc32; // the CRC-32 of its expanded bytes, when the archive holds one
  bool Locked = false;           // locked with a key
};

// An MS-DOS date-time (local time) as "YYYY-MM-DD HH:MM:SS".
std::string FileDateText(int32_t fileDate);
// Seconds since 1970 (UTC) as ISO 8601 in UTC: "YYYY-MM-DDTHH:MM:SSZ".
std::string IsoUtcText(int64_t unixTime);
// The DOS attributes as five letters, "-" for those not set: "RHSDA".
std::string AttributeLetters(uint16_t attributes);

// The table: a heading, one row per entry, and the total line (entries, sizes, ratio of stored to
// expanded). Numbers are right-aligned and the columns as wide as their widest cell; the name is
// last. Control characters in names are shown escaped.
std::string ListingTable(const std::vector<TListedEntry>& entries);

// The entry as one JSON object on one line, ending with a newline: name, size, packed, method,
// modified, attributes, crc32 (only when known), locked.
std::string ListingJson(const TListedEntry& entry);

// text as a JSON string, quotes included: quotes, backslashes and control characters escaped,
// bytes that are no UTF-8 written as U+FFFD so that the line stays valid JSON.
std::string JsonString(const std::string& text);

}  // namespace cli
