// a: packs files and folders into the archive, keeping what it held (see pack_files.h). A file
// becomes "\NAME"; a folder's files become "\FOLDER\..." with their paths below it. A link named
// on the command line is followed: the user named it.
#include "product/cli/console_text.h"
#include "product/cli/entry_path.h"
#include "product/cli/file_system.h"
#include "product/cli/pack_files.h"
#include "product/cli/verbs.h"
#include "rtl/exception.h"

namespace {

// A folder named "." or "..", a root or a bare drive has no name of its own: its files go to the
// archive's root.
bool HasOwnName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
#ifdef _WIN32
  if (name.size() == 2 && name[1] == ':') return false;
#endif
  return true;
}

std::vector<TPackItem> NamedItems(const std::string& path) {
  const std::optional<TFileStatus> status = ReadFileStatus(path);
  if (!status) throw Exception("Cannot pack \"" + path + "\": no such file or folder");
  const std::string name = LastComponent(path);
  if (status->IsFolder) return CollectFolder(path, HasOwnName(name) ? name : "");
  if (!status->IsRegular) throw Exception("Cannot pack \"" + path + "\": it is a pipe, socket or device, not a file");
  const std::string fault = PackedNameFault(name);
  if (!fault.empty()) throw Exception("Cannot pack \"" + path + "\": " + fault);
  return {{path, RelativePathToEntryName(name), true, -1}};
}

}  // namespace

int AddVerb(const TCommandLine& line) {
  TPackTarget target(line.Archive, line.Fresh);
  std::vector<TPackItem> items;
  for (const std::string& path : line.Names) {
    const std::vector<TPackItem> named = NamedItems(path);
    items.insert(items.end(), named.begin(), named.end());
  }
  const TPackOutcome outcome = PackFiles(target, items, {line.Method, line.Key, line.Comment, line.Quiet});
  if (!line.Quiet) WriteOut(Shown(PackSummary(outcome, line.Archive)) + "\n");
  return 0;
}
