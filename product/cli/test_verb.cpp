// t: tests every entry (test_entries.h) and says how many passed.
#include "product/cli/console_text.h"
#include "product/cli/test_entries.h"
#include "product/cli/verbs.h"

int TestVerb(const TCommandLine& line, TOperationListener& listener) {
  const TTestOutcome outcome = TestArchive(line.Archive, line.Key, {}, line.Workers, listener, line.NameCodePage);
  WriteOut(TestSummary(outcome) + "\n");
  return outcome.Failed == 0 ? 0 : 1;
}
