// Writing a pack's archive through the archive-format interface (formats/archive_format.h), for
// every format alike: the kept entries not left out are copied as stored, in their order, then the
// new entries are packed by workers side by side (TFormatWriter::PackData, into a TEntryBuffer
// each: memory, then a spill file beside the archive) and appended by the calling thread in the
// files' order (BeginEntry, the buffer passed through, EndEntry), so the archive is the same for
// every number of workers; an entry whose turn comes while its worker is still at it passes
// straight through to the archive.
//
// A file that cannot be opened or read (or shrinks while it is packed) is named in a warning and
// left out, its entry given up; with stopOnError it stops the pack. A file that grows while it is
// packed keeps the bytes it had when found, and a warning names it.
#pragma once

#include <string>
#include <vector>

#include "formats/archive_format.h"
#include "product/cli/format_archive.h"
#include "product/cli/operation_listener.h"
#include "product/cli/pack_files.h"
#include "product/cli/pack_target.h"

namespace cli {

// What one pack writes.
struct TPackEntries {
  const formats::TFormat& Format;          // the archive's format
  const formats::TWriteOptions& Options;   // how its writer writes new entries
  const TFormatArchive* Kept = nullptr;    // the archive whose entries are copied, or none
  const std::vector<bool>* Dropped = nullptr;  // per entry of Kept: left out (none: every one kept)
  const std::vector<TPackItem>& Items;     // the files packed as new entries, in their order
  const std::vector<std::string>& Names;   // their entry names, UTF-8, '/' between folders
  int Workers = 0;                         // files packed side by side; 0 = one per processor
  bool StopOnError = false;                // a file that cannot be read stops the pack (else: skipped)
};

// Writes the archive into out; counts in outcome the entries kept, packed, skipped and changed.
void WritePackEntries(rtl::TStream& out, const TPackTarget& target, const TPackEntries& pack,
                      TOperationListener& listener, TPackOutcome& outcome);

}  // namespace cli
