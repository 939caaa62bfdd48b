// p: the expanded data of the named entries (all when none are named) on standard output, in
// archive order. Every name must match an entry; that is checked before anything is written. The
// listener is told the totals, each entry as it is printed, and asked for a key at the first
// locked entry when none was given; a listener that cancels stops the printing between entries or
// in the middle of one (EOperationCancelled).
#include <vector>

#include "product/cli/archive_reader.h"
#include "product/cli/console_text.h"
#include "product/cli/entry_path.h"
#include "product/cli/output_streams.h"
#include "rtl/exception.h"
#include "product/cli/verbs.h"
#include "rtl/string_list.h"

int PrintVerb(const TCommandLine& line, TOperationListener& listener) {
  TArchiveReader reader(line.Archive, line.Key, ListenerProgress(listener));
  TEntrySelection selection;
  for (const std::string& typed : line.Names) selection.Names.push_back(TypedNameToEntryName(typed));
  const std::vector<std::string>& wanted = selection.Names;

  // The names are checked and the totals taken in one walk. Damage met on it ends the printing
  // when names were given; otherwise the entries before it are printed and the second walk
  // raises it.
  std::vector<bool> found(wanted.size(), false);
  TOperationTotals totals;
  try {
    reader.ForEachEntry(
        [&](const EntryRecord& record, const std::string& name) {
          for (size_t i = 0; i < wanted.size(); ++i)
            if (SameText(wanted[i], name)) found[i] = true;
          if (!selection.Includes(name)) return;
          ++totals.Entries;
          totals.Bytes += record.CompressedSize;
        },
        TArchiveReader::TPastTotal::Visit);
  } catch (const Exception&) {
    if (!wanted.empty()) throw;
  }
  for (size_t i = 0; i < wanted.size(); ++i)
    if (!found[i]) throw Exception("No entry named " + QuotedEntryName(wanted[i]) + " in \"" + line.Archive + "\"");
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
  return 0;
}
