// d: deletes the entries chosen by name or pattern (entry_selection.h). The archive is walked
// first: a name or pattern that matches nothing is reported, and when nothing matches at all the
// archive is not touched. Otherwise the archive is written again without them (pack_files.h):
// the other entries' stored bytes are copied as they are, so no key is needed, and the new
// archive replaces the old one only once it is complete. ZIP and LZH archives are found by their
// content and deleted from alike (format_verbs.h).
#include "product/cli/console_text.h"
#include "product/cli/format_verbs.h"
#include "product/cli/pack_files.h"
#include "product/cli/verbs.h"

using namespace archive;

int DeleteVerb(const TCommandLine& line, TOperationListener& listener) {
  if (std::unique_ptr<TFormatArchive> other = TFormatArchive::OpenOther(line.Archive, line.NameCodePage))
    return DeleteFromFormatArchive(line, std::move(other), listener);
  const TEntrySelection selection(line.Names, line.Excluded);
  int chosen = 0;
  {
    TArchiveReader reader(line.Archive, line.Key, {});
    reader.ForEachEntry([&](const EntryRecord&, const std::string& name) {
      if (selection.Lists(name)) ++chosen;
    });
  }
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
