// Testing an archive: every entry (or the entries selected) expanded into nowhere, checking its
// checksum and its size. An entry that fails is told to the listener (EntryFailed) and the others
// are still tested; damage of the archive itself (a damaged record, an archive cut short, entries
// past its total size) ends the test, raised, as does a listener that cancels (EOperationCancelled).
//
// workers test entries side by side (0: one per processor); the listener is told the totals first
// and then of the entries and their failures in the archive's order.
#pragma once

#include <cstdint>
#include <string>

#include "product/cli/format_archive.h"
#include "product/cli/operation_listener.h"

namespace cli {

// What a test found.
struct TTestOutcome {
  int Tested = 0;  // entries expanded
  int Failed = 0;  // of them, the entries reported
};

// The archive may be of any format (format_archive.h); names of ZIP and LZH archives that are
// neither flagged nor valid UTF-8 are read in nameCodePage.
TTestOutcome TestArchive(const std::string& archivePath, int32_t key, const TEntrySelection& selection, int workers,
                         TOperationListener& listener, int nameCodePage = kDefaultNameCodePage);

// "All N entries OK", or how many of them failed.
std::string TestSummary(const TTestOutcome& outcome);

}  // namespace cli
