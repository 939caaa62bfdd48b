// x: extracts the entries chosen (every entry when none is named) into the folder given with -o
// (the current folder by default), with their folders or, with -e, without.
#include "product/cli/console_text.h"
#include "product/cli/extract_entries.h"
#include "product/cli/verbs.h"

namespace cli {

int ExtractVerb(const TCommandLine& line, TOperationListener& listener) {
  const TEntrySelection selection(line.Names, line.Excluded);
  const TExtraction done = ExtractArchive(line.Archive, line.OutputFolder, line.Key, selection, line.Workers, listener,
                                          line.WithoutFolders, line.NameCodePage);
  const std::vector<std::string> unmatched = selection.Unmatched();
  for (const std::string& typed : unmatched) listener.EntryFailed(UnmatchedMessage(typed, line.Archive));
  if (!line.Quiet) WriteOut(ExtractionSummary(done) + "\n");
  return done.Failed == 0 && unmatched.empty() ? 0 : 1;
}

}  // namespace cli
