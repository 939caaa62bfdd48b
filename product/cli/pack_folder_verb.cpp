// /fi FOLDER (the command line the setup registers for folders): packs the folder's files, named
// by their paths below it, into FOLDER.vma beside it as a does (keeping what an existing
// FOLDER.vma held, unless -n), and says where.
#include "product/cli/console_text.h"
#include "product/cli/pack_files.h"
#include "product/cli/verbs.h"

namespace cli {

int PackFolderVerb(const TCommandLine& line, TOperationListener& listener) {
  const std::string archive = FolderArchive(line.Archive);
  TPackTarget target(archive, line.Fresh);
  std::vector<TPackItem> items = CollectFolder(line.Archive, "", listener);
  CheckSomethingToPack(items, {line.Archive});
  const TPackOutcome outcome =
      PackFiles(target, std::move(items),
                {.Method = line.Method, .Level = line.Level, .Key = line.Key, .Comment = line.Comment, .Workers = line.Workers,
                   .StopOnError = line.StopOnError},
                listener);
  WriteOut(Shown(PackSummary(outcome, archive)) + "\n");
  return outcome.Skipped + outcome.Changed > 0 ? 1 : 0;  // each named in a warning
}

}  // namespace cli
