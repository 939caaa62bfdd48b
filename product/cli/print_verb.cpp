// p: the expanded data of the entries chosen (all when none is named) on standard output, in
// archive order. A name or pattern that matches nothing is reported before anything is written,
// and the others are printed (exit status 1). The listener is told the totals, each entry as it is
// printed, and asked for a key at the first locked entry when none was given; a listener that
// cancels stops the printing between entries or in the middle of one (EOperationCancelled).
#include <vector>

#include "product/cli/archive_reader.h"
#include "product/cli/console_text.h"
#include "product/cli/format_verbs.h"
#include "product/cli/output_streams.h"
#include "rtl/exception.h"
#include "product/cli/verbs.h"

using namespace archive;
using namespace rtl;

int PrintVerb(const TCommandLine& line, TOperationListener& listener) {
  if (const std::unique_ptr<TFormatArchive> other = TFormatArchive::OpenOther(line.Archive, line.NameCodePage))
    return PrintFormatArchive(*other, line, listener);
  TArchiveReader reader(line.Archive, line.Key, ListenerProgress(listener));
  const TEntrySelection selection(line.Names, line.Excluded);

  // The totals are taken in one walk, which also finds the names and patterns that match nothing.
  // Damage met on it ends the printing when names were given; otherwise the entries before it are
  // printed and the second walk raises it.
  TOperationTotals totals;
  try {
    reader.ForEachEntry(
        [&](const EntryRecord& record, const std::string& name) {
          if (!selection.Includes(name)) return;
          ++totals.Entries;
          totals.Bytes += record.CompressedSize;
        },
        TArchiveReader::TPastTotal::Visit);
  } catch (const Exception&) {
    if (!line.Names.empty()) throw;
  }
  const std::vector<std::string> unmatched = selection.Unmatched();
  for (const std::string& typed : unmatched) listener.EntryFailed(UnmatchedMessage(typed, line.Archive));
  listener.TotalsKnown(totals);

  TStandardOutputStream out;
  bool keyAsked = false;
  reader.ForEachEntry([&](const EntryRecord& r, const std::string& name) {
    if (!selection.Includes(name)) return;
    StopIfCancelled(listener);
    if (r.KeyMode > 0 && reader.Compress().Key == 0 && !keyAsked) {
      keyAsked = true;
      if (const std::optional<int32_t> key = listener.KeyWanted({line.Archive, ArchiveToNative(name)}))
        reader.Compress().Key = *key;
    }
    const TEntryFacts entry{ArchiveToNative(name), r.CompressedSize};
    listener.EntryStarted(entry);
    const int64_t entryStart = out.Position();
    try {
      reader.ExpandCurrent(r, name, out);
    } catch (...) {
      out.DropSince(entryStart);  // what is still held of a damaged entry is not printed
      StopIfCancelled(listener);  // the codec run failed because it was cancelled
      throw;
    }
    listener.EntryFinished(entry);
  });
  out.Flush();  // what was expanded reaches standard output before a damage report
  reader.CheckTotal();
  return unmatched.empty() ? 0 : 1;
}
