// TExpandableEntry: one entry that an expanding operation (extraction, test) works on, told
// apart from the format of its archive. The operation needs of an entry only its names, its
// sizes, date and attributes, whatever keeps it from being written, and a way to expand it; each
// format's entries are given so by format_archive.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "codecs/common/progress_event.h"
#include "rtl/stream.h"

namespace cli {

struct TExpandableEntry {
  std::string NativeName;               // "\FOLDER\FILE" as native text, for the listener
  std::string Context;                  // `entry "NAME" of "ARCHIVE"`, for messages about it
  std::string NameFault;                // why its name cannot be a file below a folder; "" when it can
  std::vector<std::string> Components;  // its path's native components, when the name keeps the rule
  std::string Refusal;                  // why it is refused before anything is written; "" when it is not
  bool Folder = false;                  // a folder: made (with the folders above it), nothing expanded
  int64_t StoredBytes = 0;              // the bytes its expansion reads
  int64_t ExpandedSize = 0;             // its expanded size, as the archive claims it
  int32_t FileDate = 0;                 // its last write, MS-DOS date-time in local time
  uint16_t Attributes = 0;              // its DOS attributes
  std::optional<uint32_t> UnixMode;     // its Unix permission bits, when the archive holds them
  // Expands the entry into dest with every check, telling progress how far it got (a handler that
  // leaves -1 cancels it); raises a one-line failure that names the entry. Safe to call from
  // several threads at once.
  std::function<void(rtl::TStream& dest, const codecs::TShowProgressEvent& progress)> Expand;
};

}  // namespace cli
