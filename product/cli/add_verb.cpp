// a: packs files and folders into the archive, keeping what it held (see pack_files.h), each named
// as CollectNamed names it; "-" writes a new archive to standard output (standard_archive.h).
#include <iterator>

#include "product/cli/console_text.h"
#include "product/cli/format_verbs.h"
#include "product/cli/pack_files.h"
#include "product/cli/standard_archive.h"
#include "product/cli/verbs.h"

namespace cli {

int AddVerb(const TCommandLine& line, TOperationListener& listener) {
  if (const formats::TFormat* format = formats::FormatForName(line.Archive))
    return AddToFormatArchive(line, *format, listener);
  if (line.LzhWindowBits != 0) throw EUsageError("Option --lzh-window is for LZH archives (a ARCHIVE.lzh)");
  TPackTarget target(line.Archive, line.Fresh);
  std::vector<TPackItem> items;
  for (const std::string& path : line.Names) {
    std::vector<TPackItem> named = CollectNamed(path, listener);
    if (items.empty())
      items = std::move(named);  // one folder of many files is held once
    else
      items.insert(items.end(), std::make_move_iterator(named.begin()), std::make_move_iterator(named.end()));
  }
  CheckSomethingToPack(items, line.Names);
  const TPackOutcome outcome = PackFiles(
      target, std::move(items), {.Method = line.Method, .Level = line.Level, .Key = line.Key, .Comment = line.Comment, .Workers = line.Workers,
                   .StopOnError = line.StopOnError},
      listener);
  if (!line.Quiet) {
    // Standard output that carries the archive carries nothing else.
    const std::string summary = Shown(PackSummary(outcome, line.Archive)) + "\n";
    if (IsStandardStream(line.Archive))
      WriteError(summary);
    else
      WriteOut(summary);
  }
  return outcome.Skipped + outcome.Changed > 0 ? 1 : 0;  // each named in a warning
}

}  // namespace cli
