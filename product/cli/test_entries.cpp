// Testing: entry by entry into a counting stream that keeps nothing.
#include "product/cli/test_entries.h"

#include "product/cli/console_text.h"
#include "product/cli/failure_report.h"
#include "product/cli/output_streams.h"
#include "product/cli/progress_line.h"
#include "rtl/exception.h"

TTestOutcome TestArchive(const std::string& archivePath, int32_t key, bool quiet, const TEntrySelection& selection) {
  TProgressLine progress(!quiet && IsTerminal(stderr));
  TArchiveReader reader(archivePath, key, progress.Handler());
  TTestOutcome outcome;
  reader.ForEachEntry([&](const EntryRecord& record, const std::string& name) {
    if (!selection.Includes(name)) return;
    ++outcome.Tested;
    progress.Begin(ArchiveToNative(name));
    try {
      TCountingStream nowhere;
      reader.ExpandCurrent(record, name, nowhere);
    } catch (const Exception& failure) {
      progress.End();
      ReportFailure(failure.Message());
      ++outcome.Failed;
    }
    progress.End();
  });
  reader.CheckTotal();
  return outcome;
}

std::string TestSummary(const TTestOutcome& outcome) {
  const std::string entries = std::to_string(outcome.Tested) + (outcome.Tested == 1 ? " entry" : " entries");
  return outcome.Failed == 0 ? "All " + entries + " OK" : std::to_string(outcome.Failed) + " of " + entries + " failed";
}
