// d: deletes the entries chosen by name or pattern (entry_selection.h). The archive is read
// first, in whatever format it is: a damaged one is refused, a name or pattern that matches
// nothing is reported, and when nothing matches at all the archive is not touched. Otherwise the
// archive is written again without them: the other entries' stored bytes are copied as they are,
// so no key is needed, and the new archive replaces the old one only once it is complete. A ZIP or
// LZH archive is written by its format's writer (format_verbs.h), one of ours by the packer
// (pack_files.h).
#include "product/cli/console_text.h"
#include "product/cli/format_verbs.h"
#include "product/cli/pack_files.h"
#include "product/cli/verbs.h"

namespace cli {

int DeleteVerb(const TCommandLine& line, TOperationListener& listener) {
  std::unique_ptr<TFormatArchive> archive = TFormatArchive::Open(line.Archive, line.NameCodePage, line.Key);
  archive->RaiseDamage();
  const TEntrySelection selection(line.Names, line.Excluded);
  if (!archive->WrittenByPacker()) return DeleteFromFormatArchive(line, std::move(archive), selection, listener);
  int chosen = 0;
  for (size_t i = 0; i < archive->Entries().size(); ++i)
    if (selection.Lists(NativeToArchive(archive->NativeName(i)))) ++chosen;
  archive.reset();  // closed before the packer opens it again
  const std::vector<std::string> unmatched = selection.Unmatched();
  for (const std::string& typed : unmatched) listener.EntryFailed(UnmatchedMessage(typed, line.Archive));
  if (chosen == 0) {
    if (!line.Quiet) WriteOut(Shown("Nothing deleted: \"" + line.Archive + "\" is as it was") + "\n");
    return 1;
  }
  TPackTarget target(line.Archive, false);
  TPackOptions options;
  options.Removed = selection;
  const TPackOutcome outcome = PackFiles(target, {}, options, listener);
  if (!line.Quiet)
    WriteOut(Shown("Deleted " + std::to_string(outcome.Removed) + (outcome.Removed == 1 ? " entry" : " entries") +
                   " from \"" + line.Archive + "\", keeping " + std::to_string(outcome.Kept)) +
             "\n");
  return unmatched.empty() ? 0 : 1;
}

}  // namespace cli
