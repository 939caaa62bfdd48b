// Opening an archive (the command line the setup registers for archives): extracts it into a new
// folder beside it, named after the archive without its extension ("NAME (2)" and so on when that
// name is taken), and says where. Entries that fail are reported as x reports them; a folder left
// empty by failures is removed again.
#include "product/cli/console_text.h"
#include "product/cli/extract_entries.h"
#include "product/cli/file_system.h"
#include "product/cli/verbs.h"
#include "rtl/exception.h"

namespace {

constexpr int kMostFolderAttempts = 1000;  // "NAME (2)" .. "NAME (1000)"

std::string CreateFolderBeside(const std::string& archive) {
  const std::string stem = JoinPath(ParentFolder(archive), WithoutExtension(LastComponent(archive)));
  for (int n = 1; n <= kMostFolderAttempts; ++n) {
    const std::string candidate = n == 1 ? stem : stem + " (" + std::to_string(n) + ")";
    if (CreateNewFolder(candidate)) return candidate;
  }
  throw Exception("Cannot find a free folder name beside \"" + archive + "\"");
}

}  // namespace

int OpenVerb(const TCommandLine& line, TOperationListener& listener) {
  const std::string folder = CreateFolderBeside(line.Archive);
  TExtraction done;
  try {
    done = ExtractArchive(line.Archive, folder, line.Key, {}, line.Workers, listener);
  } catch (...) {
    RemoveEmptyFolders(folder);
    throw;
  }
  if (done.Failed > 0) RemoveEmptyFolders(folder);
  if (done.Written > 0 || done.Failed == 0) WriteOut(Shown(ExtractionSummary(done) + " into \"" + folder + "\"") + "\n");
  return done.Failed == 0 ? 0 : 1;
}
