// x: extracts every entry into the folder given with -o (the current folder by default).
#include "product/archiver/console_text.h"
#include "product/archiver/extract_entries.h"
#include "product/archiver/verbs.h"

int ExtractVerb(const TCommandLine& line) {
  const int count = ExtractArchive(line.Archive, line.OutputFolder, line.Key, line.Quiet);
  if (!line.Quiet) WriteOut("Extracted " + std::to_string(count) + (count == 1 ? " file\n" : " files\n"));
  return 0;
}
