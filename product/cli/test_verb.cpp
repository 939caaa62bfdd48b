// t: expands every entry into nowhere, checking its checksum and size, and the header's total.
// An entry that fails is reported and the others are still tested.
#include "product/cli/archive_reader.h"
#include "product/cli/console_text.h"
#include "product/cli/failure_report.h"
#include "product/cli/output_streams.h"
#include "product/cli/progress_line.h"
#include "product/cli/verbs.h"
#include "rtl/exception.h"

int TestVerb(const TCommandLine& line) {
  TProgressLine progress(!line.Quiet && IsTerminal(stderr));
  TArchiveReader reader(line.Archive, line.Key, progress.Handler());
  int count = 0, failed = 0;
  reader.ForEachEntry([&](const EntryRecord& r, const std::string& name) {
    ++count;
    progress.Begin(ArchiveToNative(name));
    try {
      TCountingStream nowhere;
      reader.ExpandCurrent(r, name, nowhere);
    } catch (const Exception& failure) {
      progress.End();
      ReportFailure(failure.Message());
      ++failed;
    }
    progress.End();
  });
  reader.CheckTotal();
  const std::string entries = std::to_string(count) + (count == 1 ? " entry" : " entries");
  WriteOut(failed == 0 ? "All " + entries + " OK\n" : std::to_string(failed) + " of " + entries + " failed\n");
  return failed == 0 ? 0 : 1;
}
