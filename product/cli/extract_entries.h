// Extraction of an archive (all its entries, or those selected) into a folder.
//
// Every entry is written below the folder (made when missing) with its date and attributes, each
// under a temporary name that is renamed when the file is complete, so no failure leaves a
// partial file. An entry that cannot be written is told to the listener (EntryFailed) and the
// others are still written: a name the entry-name rule refuses (entry_path.h), a link, a file or a folder in
// the way (a link below the folder is never followed, on any component of the path), a damaged
// entry, a wrong or missing key. Damage of the archive itself (a damaged record, an archive cut
// short, entries past its total size) and a disk that cannot take more end the extraction,
// raised, after what was whole has been written. A file already there is replaced, kept or
// written beside under a new name as the listener answers (ReplaceWanted); a listener that
// cancels stops the extraction, raising EOperationCancelled, with no partial file left.
//
// workers expand entries side by side (0: one per processor). Files are put in place and failures
// reported in the archive's order, and an entry whose path meets that of an entry still in hand
// waits for it, so the outcome is the same for every number of workers. The listener is told the
// totals (the entries selected and their stored bytes) before the first entry.
#pragma once

#include <cstdint>
#include <string>

#include "product/cli/format_archive.h"
#include "product/cli/operation_listener.h"

namespace cli {

// What an extraction did.
struct TExtraction {
  int Written = 0;  // files written
  int Failed = 0;   // entries reported and left out
  int Kept = 0;     // entries left out because the listener kept the file there
};

// Extracts every entry, or the entries selected. withoutFolders writes every file into the folder
// itself, under the last part of its entry name (folder entries are left out); two entries of one
// name there meet as an entry meets a file already there (ReplaceWanted). The archive may be of
// any format (format_archive.h); names of ZIP and LZH archives that are neither flagged nor valid
// UTF-8 are read in nameCodePage. Folder entries are made as folders.
TExtraction ExtractArchive(const std::string& archivePath, const std::string& folder, int32_t key,
                           const TEntrySelection& selection, int workers, TOperationListener& listener,
                           bool withoutFolders = false, int nameCodePage = kDefaultNameCodePage);

// "Extracted N files", with the entries that failed when there are any.
std::string ExtractionSummary(const TExtraction& done);

}  // namespace cli
