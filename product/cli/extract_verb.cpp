// x: extracts every entry into the folder given with -o (the current folder by default).
#include "product/cli/console_text.h"
#include "product/cli/extract_entries.h"
#include "product/cli/verbs.h"

int ExtractVerb(const TCommandLine& line, TOperationListener& listener) {
  const TExtraction done = ExtractArchive(line.Archive, line.OutputFolder, line.Key, {}, line.Workers, listener, line.NameCodePage);
  if (!line.Quiet) WriteOut(ExtractionSummary(done) + "\n");
  return done.Failed == 0 ? 0 : 1;
}
