// Packing: collect and check the new entries, then write the kept and the new ones into the
// target's replacement.
#include "product/cli/pack_files.h"

#include <cstdlib>
#include <unordered_map>

#include "archive/archive_writer.h"
#include "product/cli/console_text.h"
#include "product/cli/entry_path.h"
#include "product/cli/failure_report.h"
#include "product/cli/progress_line.h"
#include "rtl/exception.h"
#include "rtl/string_list.h"

namespace {

constexpr const char* kFolderArchiveExtension = ".vma";  // of the archive /fi makes beside a folder

// The packing user's login name, recorded with every entry.
std::string PackerName() {
#ifdef _WIN32
  const char* name = std::getenv("USERNAME");
#else
  const char* name = std::getenv("USER");
#endif
  return name != nullptr ? NativeToArchive(name) : std::string();
}

// The new entries by their names with the letters A-Z folded, as entry names are compared.
using TNewNames = std::unordered_map<std::string, const TPackItem*>;

// Indexes the items by name; two files with one entry name refuse the pack.
TNewNames IndexNames(const std::vector<TPackItem>& items) {
  TNewNames names;
  names.reserve(items.size());
  for (const TPackItem& item : items) {
    const auto [at, added] = names.emplace(UpperCase(item.EntryName), &item);
    if (!added)
      throw Exception("Two files would get the same entry name " + QuotedEntryName(item.EntryName) + ": \"" +
                      at->second->Path + "\" and \"" + item.Path + "\"");
  }
  return names;
}

void WriteArchive(TStream& out, TArchiveReader* kept, const std::vector<TPackItem>& items, const TNewNames& names,
                  const TPackOptions& options, TPackOutcome& outcome) {
  TProgressLine progress(!options.Quiet && IsTerminal(stderr));
  TCompress compress;
  compress.Key = options.Key;
  if (options.Comment)
    compress.SetComment(NativeToArchive(*options.Comment));
  else if (kept != nullptr)
    compress.SetComment(kept->Compress().Comment());
  compress.OnShowProgress = progress.Handler();
  compress.OnYield = nullptr;  // no window shares the thread: keep the processor under load
  TArchiveWriter writer(compress, out, options.Method);
  if (kept != nullptr) {
    kept->ForEachEntry([&](const EntryRecord& record, const std::string& name) {
      if (options.Removed.Lists(name)) {
        ++outcome.Removed;
        return;
      }
      if (names.count(UpperCase(name)) != 0) return;  // replaced by a new entry
      writer.CopyEntry(record, name, kept->Source());
      ++outcome.Kept;
    });
  }
  const std::string packer = PackerName();
  for (const TPackItem& item : items) {
    const TFileFacts facts = ReadFileFacts(item.Path);
    TFileStream source(item.Path, TFileMode::fmOpenRead);
    TNewEntry entry;
    entry.Name = item.EntryName;
    entry.FileDate = facts.FileDate;
    entry.FileAttributes = facts.Attributes;
    entry.PackerName = packer;
    progress.Begin(ArchiveToNative(item.EntryName));
    writer.AddEntry(entry, source, facts.Size);
    progress.End();
    ++outcome.Packed;
  }
  writer.Finish();
}

// A folder named "." or "..", a root or a bare drive has no name of its own: its files go to the
// archive's root.
bool HasOwnName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
#ifdef _WIN32
  if (name.size() == 2 && name[1] == ':') return false;
#endif
  return true;
}

}  // namespace

std::vector<TPackItem> CollectFolder(const std::string& folder, const std::string& prefix) {
  const auto skipped = [](const std::string& path, const std::string& why) {
    ReportWarning("skipped \"" + path + "\": " + why);
  };
  std::vector<TPackItem> items;
  for (const TFoundFile& found : ListFilesBelow(folder, skipped)) {
    const std::string relative = prefix.empty() ? found.Relative : JoinPath(prefix, found.Relative);
    const std::string path = JoinPath(folder, found.Relative);
    const std::string fault = PackedNameFault(relative);
    if (!fault.empty()) throw Exception("Cannot pack \"" + path + "\": " + fault);
    items.push_back({path, RelativePathToEntryName(relative), false, found.Size});
  }
  return items;
}

std::vector<TPackItem> CollectNamed(const std::string& path) {
  const std::optional<TFileStatus> status = ReadFileStatus(path);
  if (!status) throw Exception("Cannot pack \"" + path + "\": no such file or folder");
  const std::string name = LastComponent(path);
  if (status->IsFolder) return CollectFolder(path, HasOwnName(name) ? name : "");
  if (!status->IsRegular) throw Exception("Cannot pack \"" + path + "\": it is a pipe, socket or device, not a file");
  const std::string fault = PackedNameFault(name);
  if (!fault.empty()) throw Exception("Cannot pack \"" + path + "\": " + fault);
  return {{path, RelativePathToEntryName(name), true, -1}};
}

std::string FolderArchive(const std::string& folder) {
  const std::string named = StripTrailingSeparators(folder);
  if (!IsDirectory(named)) throw Exception("Cannot pack \"" + named + "\": no such folder");
  return named + kFolderArchiveExtension;
}

TPackOutcome PackFiles(TPackTarget& target, const std::vector<TPackItem>& given, const TPackOptions& options) {
  std::vector<TPackItem> items;
  items.reserve(given.size());
  for (const TPackItem& item : given) {
    if (!target.IsArchive(item.Path, item.Size))
      items.push_back(item);
    else if (item.Named)
      throw Exception("Cannot pack \"" + item.Path + "\" into \"" + target.Path() + "\": it is that archive itself");
  }
  const TNewNames names = IndexNames(items);
  TPackOutcome outcome;
  target.Replace([&](TStream& out) { WriteArchive(out, target.Kept(), items, names, options, outcome); });
  return outcome;
}

std::string PackSummary(const TPackOutcome& outcome, const std::string& archive) {
  std::string text = "Packed " + std::to_string(outcome.Packed) + (outcome.Packed == 1 ? " file" : " files") +
                     " into \"" + archive + "\"";
  if (outcome.Kept > 0)
    text += ", keeping " + std::to_string(outcome.Kept) + (outcome.Kept == 1 ? " entry" : " entries") + " it held";
  return text;
}
