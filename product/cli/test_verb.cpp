// t: tests the entries chosen (every entry when none is named, test_entries.h) and ends with one
// summary line.
#include "product/cli/console_text.h"
#include "product/cli/test_entries.h"
#include "product/cli/verbs.h"

namespace cli {

int TestVerb(const TCommandLine& line, TOperationListener& listener) {
  const TEntrySelection selection(line.Names, line.Excluded);
  const TTestOutcome outcome = TestArchive(line.Archive, line.Key, selection, line.Workers, listener, line.NameCodePage);
  const std::vector<std::string> unmatched = selection.Unmatched();
  for (const std::string& typed : unmatched) listener.EntryFailed(UnmatchedMessage(typed, line.Archive));
  WriteOut(TestSummary(outcome) + "\n");
  return outcome.Failed == 0 && unmatched.empty() ? 0 : 1;
}

}  // namespace cli
