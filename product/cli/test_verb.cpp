// t: expands every entry into nowhere, checking its checksum and size, and the header's total.
#include "product/cli/archive_reader.h"
#include "product/cli/console_text.h"
#include "product/cli/output_streams.h"
#include "product/cli/progress_line.h"
#include "rtl/exception.h"
#include "product/cli/verbs.h"

int TestVerb(const TCommandLine& line) {
  TProgressLine progress(!line.Quiet && IsTerminal(stderr));
  TArchiveReader reader(line.Archive, line.Key, progress.Handler());
  uint32_t total = 0;
  int count = 0;
  reader.ForEachEntry([&](const EntryRecord& r, const std::string& name) {
    progress.Begin(ArchiveToNative(name));
    TCountingStream nowhere;
    reader.ExpandCurrent(r, name, nowhere);
    progress.End();
    total += static_cast<uint32_t>(r.ExpandedSize);
    ++count;
  });
  if (static_cast<int32_t>(total) != reader.TotalSize())
    throw Exception("Damaged archive: the header's total size " + std::to_string(reader.TotalSize()) +
                    " differs from the entries' " + std::to_string(total));
  WriteOut("All " + std::to_string(count) + (count == 1 ? " entry" : " entries") + " OK\n");
  return 0;
}
