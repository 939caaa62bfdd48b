// p for another format: the expanded data of the named entries (every file when none is named)
// on standard output, in archive order. A name or pattern that matches nothing is named, and the
// rest printed. The listener is told the totals and each entry as it is printed; a
// listener that cancels stops the printing (EOperationCancelled). An entry that fails ends it.
#include <vector>

#include "product/cli/console_text.h"
#include "product/cli/format_verbs.h"
#include "product/cli/output_streams.h"
#include "rtl/exception.h"

using namespace rtl;

int PrintFormatArchive(const TFormatArchive& archive, const TCommandLine& line, TOperationListener& listener) {
  const TEntrySelection selection(line.Names, line.Excluded);
  std::vector<size_t> chosen;
  TOperationTotals totals;
  for (size_t i = 0; i < archive.Entries().size(); ++i) {
    const formats::TFormatEntry& e = archive.Entries()[i];
    if (e.Kind == formats::TEntryKind::Folder || !archive.Selects(selection, i)) continue;
    chosen.push_back(i);
    ++totals.Entries;
    totals.Bytes += e.PackedSize;
  }
  const std::vector<std::string> unmatched = selection.Unmatched();
  for (const std::string& typed : unmatched) listener.EntryFailed(UnmatchedMessage(typed, line.Archive));
  listener.TotalsKnown(totals);

  TStandardOutputStream out;
  for (size_t i : chosen) {
    StopIfCancelled(listener);
    const TEntryFacts entry{archive.NativeName(i), archive.Entries()[i].PackedSize};
    listener.EntryStarted(entry);
    try {
      if (!archive.Entries()[i].Refusal.empty())
        throw Exception("Refusing " + archive.EntryContext(i) + ": " + archive.Entries()[i].Refusal);
      archive.Expand(i, out, ListenerProgress(listener));
    } catch (...) {
      StopIfCancelled(listener);  // the expansion failed because it was cancelled
      throw;
    }
    listener.EntryFinished(entry);
  }
  out.Flush();
  return unmatched.empty() ? 0 : 1;
}
