// Opening an archive (the command line the setup registers for archives): extracts it into a new
// folder beside it, named after the archive without its extension ("NAME (2)" and so on when that
// name is taken), and says where. Entries that fail are reported as x reports them; a folder left
// empty by failures is removed again.
#include "product/cli/console_text.h"
#include "product/cli/extract_entries.h"
#include "product/cli/folder_beside.h"
#include "product/cli/new_folder.h"
#include "product/cli/verbs.h"
#include "rtl/exception.h"

namespace cli {

int OpenVerb(const TCommandLine& line, TOperationListener& listener) {
  const std::string folder = FolderBeside(line.Archive, CreateNewFolder);
  TExtraction done;
  try {
    done = ExtractArchive(line.Archive, folder, line.Key, {}, line.Workers, listener, false, line.NameCodePage);
  } catch (...) {
    RemoveEmptyFolders(folder);
    throw;
  }
  if (done.Failed > 0) RemoveEmptyFolders(folder);
  if (done.Written > 0 || done.Failed == 0) WriteOut(Shown(ExtractionSummary(done) + " into \"" + folder + "\"") + "\n");
  return done.Failed == 0 ? 0 : 1;
}

}  // namespace cli
