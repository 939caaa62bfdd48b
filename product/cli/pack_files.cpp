// Packing: collect and check the new entries, then write the kept and the new ones into the
// target's replacement through the format's writer (pack_entries.h), as every format is written.
#include "product/cli/pack_files.h"

#include <algorithm>

#include "facts/product_facts.h"
#include "formats/vma/vma_format.h"
#include "product/cli/console_text.h"
#include "product/cli/entry_path.h"
#include "product/cli/file_status.h"
#include "product/cli/folder_walk.h"
#include "product/cli/format_archive.h"
#include "product/cli/login_name.h"
#include "product/cli/pack_entries.h"
#include "product/cli/path_pieces.h"
#include "product/cli/read_only_file.h"
#include "rtl/cp1251.h"
#include "rtl/exception.h"
#include "rtl/string_list.h"

namespace cli {

using namespace archive;
using namespace rtl;

namespace {

// The packing user's login name, recorded with every entry.
std::string PackerName() { return NativeToArchive(LoginName()); }

// Entry names compared as the format compares them: the letters A-Z without regard to case.
int CompareEntryNames(const std::string& a, const std::string& b) { return formats::vma::CompareVmaNames(a, b); }

// The items' indexes in the order of their entry names (equal names in the items' order): a
// pack of many files keeps no second copy of their names to find one by.
class TNewNames {
 public:
  explicit TNewNames(const std::vector<TPackItem>& items) : items_(items), order_(items.size()) {
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
      return CompareEntryNames(items_[a].EntryName, items_[b].EntryName) < 0;
    });
  }

  // Calls twin(later, earlier) for every item whose name an earlier item has.
  template <typename TTwin>
  void ForEachTwin(TTwin twin) const {
    for (size_t i = 1; i < order_.size(); ++i)
      if (CompareEntryNames(items_[order_[i]].EntryName, items_[order_[i - 1]].EntryName) == 0)
        twin(order_[i], FirstOf(i));
  }

  // The index of the first item named name, if any.
  std::optional<size_t> Find(const std::string& name) const {
    const auto at = std::lower_bound(order_.begin(), order_.end(), name, [&](size_t index, const std::string& n) {
      return CompareEntryNames(items_[index].EntryName, n) < 0;
    });
    if (at == order_.end() || CompareEntryNames(items_[*at].EntryName, name) != 0) return std::nullopt;
    return *at;
  }

 private:
  size_t FirstOf(size_t i) const {
    while (i > 0 && CompareEntryNames(items_[order_[i]].EntryName, items_[order_[i - 1]].EntryName) == 0) --i;
    return order_[i];
  }

  const std::vector<TPackItem>& items_;  // the items, which outlive this index
  std::vector<size_t> order_;            // their indexes in name order
};

// Gives a second file with the entry name of an earlier one (a case-twin) its refusal.
void RefuseCaseTwins(std::vector<TPackItem>& items) {
  std::vector<std::pair<size_t, size_t>> twins;
  TNewNames(items).ForEachTwin([&](size_t later, size_t earlier) { twins.emplace_back(later, earlier); });
  for (const auto& [later, earlier] : twins)
    items[later].Refusal = "its entry name " + QuotedEntryName(items[later].EntryName) + " is that of \"" +
                           items[earlier].Path + "\" (names that differ in letter case only are one name in an archive)";
}

// With StopOnError, the first file that cannot be packed refuses the pack before anything is
// written: named as the whole pack's failure.
void RefuseFirst(const std::vector<TPackItem>& items) {
  for (const TPackItem& item : items)
    if (!item.Refusal.empty()) throw Exception("Cannot pack \"" + item.Path + "\": " + item.Refusal);
}

// The new entries and the bytes of their files: the sizes found while collecting them, or found
// now; a file that cannot be read counts for nothing here (its entry fails in its turn).
TOperationTotals NewEntryTotals(const std::vector<TPackItem>& items) {
  TOperationTotals totals;
  for (const TPackItem& item : items) {
    ++totals.Entries;
    if (item.Size >= 0) {
      totals.Bytes += item.Size;
      continue;
    }
    try {
      totals.Bytes += ReadFileFacts(item.Path).Size;
    } catch (const Exception&) {
    }
  }
  return totals;
}

void WriteArchive(TStream& out, TPackTarget& target, const std::vector<TPackItem>& items, const TNewNames& names,
                  const TPackOptions& options, TOperationListener& listener, TPackOutcome& outcome) {
  const formats::TFormat& format = formats::vma::VmaFormat();
  formats::TWriteOptions writeOptions;
  writeOptions.Method = options.Method;
  writeOptions.Level = options.Level;
  writeOptions.Key = options.Key;
  writeOptions.PackerName = Cp1251ToUtf8(PackerName());
  TArchiveReader* checked = target.Kept();  // the archive there, checked whole by the target
  if (options.Comment)
    writeOptions.Comment = Cp1251ToUtf8(NativeToArchive(*options.Comment));
  else if (checked != nullptr)
    writeOptions.Comment = Cp1251ToUtf8(checked->Compress().Comment());
  std::optional<TFormatArchive> kept;
  std::vector<bool> dropped;
  if (checked != nullptr) {
    kept.emplace(target.Path(), format, kDefaultNameCodePage);
    dropped.resize(kept->Entries().size());
    for (size_t i = 0; i < dropped.size(); ++i) {
      const std::optional<size_t> replacing = names.Find(kept->Entries()[i].RawName);
      dropped[i] = replacing && CanReplaceEntry(items[*replacing]);
    }
  }
  std::vector<std::string> entryNames;
  entryNames.reserve(items.size());
  for (const TPackItem& item : items) entryNames.push_back(formats::vma::InterfaceName(item.EntryName));
  WritePackEntries(out, target,
                   {.Format = format, .Options = writeOptions, .Kept = kept ? &*kept : nullptr, .Dropped = &dropped,
                    .Items = items, .Names = entryNames, .Workers = options.Workers, .StopOnError = options.StopOnError},
                   listener, outcome);
}

// A folder named "." or "..", a root or a bare drive has no name of its own: its files go to the
// archive's root.
bool HasOwnName(const std::string& name) {
  return !(name.empty() || name == "." || name == ".." || IsBareDrive(name));
}

}  // namespace

std::vector<TPackItem> CollectFolder(const std::string& folder, const std::string& prefix,
                                     TOperationListener& listener) {
  const auto skipped = [&listener](const std::string& path, const std::string& why) {
    listener.Warning("skipped \"" + path + "\": " + why);
  };
  const std::vector<TFoundFile> files = ListFilesBelow(folder, skipped);
  std::vector<TPackItem> items;
  items.reserve(files.size());
  for (const TFoundFile& found : files) {
    const std::string relative = prefix.empty() ? found.Relative : JoinPath(prefix, found.Relative);
    const std::string path = JoinPath(folder, found.Relative);
    items.push_back({path, RelativePathToEntryName(relative), false, found.Size, found.IsFolder,
                     PackedNameFault(relative), relative});
  }
  return items;
}

std::vector<TPackItem> CollectNamed(const std::string& path, TOperationListener& listener) {
  const std::optional<TFileStatus> status = ReadFileStatus(path);
  if (!status) throw Exception("Cannot pack \"" + path + "\": no such file or folder");
  const std::string name = LastComponent(path);
  if (status->IsFolder) {
    std::vector<TPackItem> items = CollectFolder(path, HasOwnName(name) ? name : "", listener);
    // A named folder with nothing to pack in it is kept as an empty folder.
    if (items.empty() && HasOwnName(name))
      items.push_back({path, RelativePathToEntryName(name), true, 0, true, PackedNameFault(name), name});
    return items;
  }
  if (!status->IsRegular) throw Exception("Cannot pack \"" + path + "\": it is a pipe, socket or device, not a file");
  return {{path, RelativePathToEntryName(name), true, -1, false, PackedNameFault(name), name}};
}

void CheckSomethingToPack(const std::vector<TPackItem>& items, const std::vector<std::string>& named) {
  if (!std::all_of(items.begin(), items.end(), [](const TPackItem& item) { return item.Named && item.IsFolder; }))
    return;
  std::string folders;
  for (const std::string& path : named) folders += (folders.empty() ? "\"" : ", \"") + path + "\"";
  throw Exception("Nothing to pack: " + folders + (named.size() == 1 ? " is an empty folder" : " are empty folders") +
                  " (no archive is written)");
}

bool CanReplaceEntry(const TPackItem& item) {
  if (item.IsFolder) return true;
  try {
    const TReadOnlyFile probe(item.Path);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

std::string FolderArchive(const std::string& folder) {
  std::string named = StripTrailingSeparators(folder);
  if (!IsDirectory(named)) throw Exception("Cannot pack \"" + named + "\": no such folder");
  // "." or "..": the archive is named after the folder they stand for.
  if (!HasOwnName(LastComponent(named))) named = StripTrailingSeparators(AbsolutePath(named));
  if (!HasOwnName(LastComponent(named)))
    throw Exception("Cannot pack \"" + folder + "\" into an archive beside it: it has no name to give the archive");
  return named + kArchiveExtension;
}

TPackOutcome PackFiles(TPackTarget& target, std::vector<TPackItem> items, const TPackOptions& options,
                       TOperationListener& listener) {
  for (const TPackItem& item : items)
    if (item.Named && target.IsArchive(item.Path, item.Size))
      throw Exception("Cannot pack \"" + item.Path + "\" into \"" + target.Path() + "\": it is that archive itself");
  // Found inside a packed folder, the archive is left out. The items are sorted out in place: a
  // pack of many files holds no second copy of their names.
  std::erase_if(items, [&](const TPackItem& item) { return target.IsArchive(item.Path, item.Size); });
  RefuseCaseTwins(items);
  if (options.StopOnError) RefuseFirst(items);
  TPackOutcome outcome;
  std::erase_if(items, [&](const TPackItem& item) {
    if (item.Refusal.empty()) return false;
    listener.Warning("skipped \"" + item.Path + "\": " + item.Refusal);
    ++outcome.Skipped;
    return true;
  });
  const TNewNames names(items);
  listener.TotalsKnown(NewEntryTotals(items));
  const std::optional<std::string> notice =
      target.Replace([&](TStream& out) { WriteArchive(out, target, items, names, options, listener, outcome); });
  if (notice) listener.Warning(*notice);
  return outcome;
}

std::string PackSummary(const TPackOutcome& outcome, const std::string& archive) {
  std::string text = "Packed " + std::to_string(outcome.Packed) + (outcome.Packed == 1 ? " file" : " files") +
                     " into \"" + archive + "\"";
  if (outcome.Kept > 0)
    text += ", keeping " + std::to_string(outcome.Kept) + (outcome.Kept == 1 ? " entry" : " entries") + " it held";
  return text;
}

}  // namespace cli
