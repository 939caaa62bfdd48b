// x: extracts every entry into the folder given with -o (the current folder by default).
#include "product/cli/console_text.h"
#include "product/cli/extract_entries.h"
#include "product/cli/verbs.h"

int ExtractVerb(const TCommandLine& line) {
  const int count = ExtractArchive(line.Archive, line.OutputFolder, line.Key, line.Quiet);
  if (!line.Quiet) WriteOut("Extracted " + std::to_string(count) + (count == 1 ? " file\n" : " files\n"));
  return 0;
}
