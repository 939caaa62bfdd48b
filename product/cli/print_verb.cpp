// p: the expanded data of the entries chosen (every file when none is named) on standard output, in
// archive order, for every format alike. A name or pattern that matches nothing is reported before
// anything is written, and the others are printed (exit status 1). The listener is told the
// totals, each entry as it is printed, and asked for a key at the first locked entry when none was
// given; a listener that cancels stops the printing between entries or in the middle of one
// (EOperationCancelled). An entry that fails ends the printing, and what is held of it is not
// printed; damage of the archive is raised after the entries before it are printed.
#include <vector>

#include "product/cli/console_text.h"
#include "product/cli/format_archive.h"
#include "product/cli/output_streams.h"
#include "product/cli/verbs.h"
#include "rtl/exception.h"

namespace cli {

using namespace rtl;

int PrintVerb(const TCommandLine& line, TOperationListener& listener) {
  const std::unique_ptr<TFormatArchive> archive = TFormatArchive::Open(line.Archive, line.NameCodePage, line.Key);
  const TEntrySelection selection(line.Names, line.Excluded);
  std::vector<size_t> chosen;
  TOperationTotals totals;
  for (size_t i = 0; i < archive->UsableEntries(); ++i) {
    const formats::TFormatEntry& e = archive->Entries()[i];
    if (e.Kind == formats::TEntryKind::Folder || !archive->Selects(selection, i)) continue;
    chosen.push_back(i);
    ++totals.Entries;
    totals.Bytes += e.PackedSize;
  }
  const std::vector<std::string> unmatched = selection.Unmatched();
  for (const std::string& typed : unmatched) listener.EntryFailed(UnmatchedMessage(typed, line.Archive));
  listener.TotalsKnown(totals);

  TStandardOutputStream out;
  bool keyAsked = false;
  for (size_t i : chosen) {
    StopIfCancelled(listener);
    if (!keyAsked) keyAsked = archive->AskKeyFor(i, listener);
    const formats::TFormatEntry& e = archive->Entries()[i];
    const TEntryFacts entry{archive->NativeName(i), e.PackedSize};
    listener.EntryStarted(entry);
    const int64_t entryStart = out.Position();
    try {
      if (!e.Refusal.empty()) throw Exception("Refusing " + archive->EntryContext(i) + ": " + e.Refusal);
      archive->Expand(i, out, ListenerProgress(listener));
    } catch (...) {
      out.DropSince(entryStart);  // what is still held of a damaged entry is not printed
      StopIfCancelled(listener);  // the expansion failed because it was cancelled
      throw;
    }
    listener.EntryFinished(entry);
  }
  out.Flush();  // what was expanded reaches standard output before a damage report
  archive->RaiseDamage();
  return unmatched.empty() ? 0 : 1;
}

}  // namespace cli
