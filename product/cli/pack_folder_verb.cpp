// /fi FOLDER (the command line the setup registers for folders): packs the folder's files, named
// by their paths below it, into FOLDER.vma beside it as a does (keeping what an existing
// FOLDER.vma held, unless -n), and says where.
#include "product/cli/console_text.h"
#include "product/cli/file_system.h"
#include "product/cli/pack_files.h"
#include "product/cli/verbs.h"
#include "rtl/exception.h"

namespace {
constexpr const char* kArchiveExtension = ".vma";
}

int PackFolderVerb(const TCommandLine& line) {
  const std::string folder = StripTrailingSeparators(line.Archive);
  if (!IsDirectory(folder)) throw Exception("Cannot pack \"" + folder + "\": no such folder");
  const std::string archive = folder + kArchiveExtension;
  TPackTarget target(archive, line.Fresh);
  const TPackOutcome outcome =
      PackFiles(target, CollectFolder(folder, ""), {line.Method, line.Key, line.Comment, line.Quiet});
  WriteOut(Shown(PackSummary(outcome, archive)) + "\n");
  return 0;
}
