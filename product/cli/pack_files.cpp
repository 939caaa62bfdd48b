// Packing: collect and check the new entries, then write the kept and the new ones into the
// target's replacement. Workers pack the new entries side by side (ordered_jobs.h); the calling
// thread appends them in their order, so the archive is the same for every number of workers.
#include "product/cli/pack_files.h"

#include <algorithm>

#include "archive/archive_writer.h"
#include "facts/product_facts.h"
#include "product/cli/console_text.h"
#include "product/cli/entry_buffer.h"
#include "product/cli/entry_job.h"
#include "product/cli/entry_path.h"
#include "product/cli/file_status.h"
#include "product/cli/folder_walk.h"
#include "product/cli/login_name.h"
#include "product/cli/path_pieces.h"
#include "product/cli/read_only_file.h"
#include "rtl/exception.h"
#include "rtl/string_list.h"

namespace cli {

using namespace archive;
using namespace rtl;

namespace {


// The packing user's login name, recorded with every entry.
std::string PackerName() { return NativeToArchive(LoginName()); }

// Entry names compared as the format compares them: the letters A-Z without regard to case.
int CompareEntryNames(const std::string& a, const std::string& b) {
  const auto folded = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const unsigned char x = static_cast<unsigned char>(folded(a[i])), y = static_cast<unsigned char>(folded(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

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

// The failures that leave one file out (rather than stop the pack): what reading the file met.
template <typename TSkip>
void SkipOrRaise(const std::exception_ptr& failure, bool stopOnError, TSkip skip) {
  try {
    std::rethrow_exception(failure);
  } catch (const EReadError& why) {
    if (stopOnError) throw;
    skip(why.Message());
  } catch (const EFOpenError& why) {
    if (stopOnError) throw;
    skip(why.Message());
  } catch (const EInOutError& why) {
    if (stopOnError) throw;
    skip(why.Message());
  }
}

// True when the item's file opens for reading (a folder entry has none to open).
bool CanBeOpened(const TPackItem& item) {
  if (item.IsFolder) return true;
  try {
    const TReadOnlyFile probe(item.Path);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// What the pack shares with its entries.
struct TPackRun {
  TArchiveWriter& writer;     // appends the entries, in their order
  TStream& out;               // the new archive
  TOperationListener& listener;  // told of the entries
  TMemoryBudget& budget;      // memory for the entries packed ahead of their turn
  const TPackTarget& target;  // where their spill files go
  const TPackOptions& options;
  const std::string packer;   // the packing user, recorded with every entry
  int64_t planned = 0;        // expanded sizes of the entries given so far, the kept ones included
  TPackOutcome& outcome;
};

// One file: a worker packs its data into a buffer; when its turn comes, the writer appends it
// (or, when its turn comes while the worker is still at it, lets the buffer pass straight
// through to the archive).
class TPackJob : public TEntryJob {
 public:
  TPackJob(TPackRun& run, const TPackItem& item)
      : TEntryJob(run.listener, {ArchiveToNative(item.EntryName), item.Size}),
        run_(run),
        path_(item.Path),
        isFolder_(item.IsFolder),
        data_(run.budget, run.target.Folder(), run.target.FileName()) {
    newEntry_.Name = item.EntryName;
    newEntry_.PackerName = run.packer;
  }

  // On the calling thread, in the files' order: the file's facts, and its room in the archive. A
  // failure is kept for Finish, so that the first failure in the files' order is the one reported.
  void Prepare() {
    try {
      const TFileFacts facts = ReadFileFacts(path_);
      newEntry_.FileDate = facts.FileDate;
      newEntry_.FileAttributes = facts.Attributes;
      newEntry_.Mode = facts.UnixMode;
      size_ = facts.Size;
      if (isFolder_) {
        newEntry_.FileAttributes |= faDirectory;
        size_ = 0;
      }
      entry_.Bytes = size_;
      CheckArchiveRoom(run_.planned, size_);
      run_.planned += size_;
    } catch (...) {
      refusal_ = std::current_exception();
    }
  }

  void Run() override {
    if (refusal_) return;
    if (isFolder_) {
      TMemoryStream nothing;
      stored_ = WriteEntryData(data_, nothing, 0, kMethodStore, run_.options.Key, nullptr, nullptr);
      return;
    }
    // Read through the system's own file functions (wide on Windows), as every native path is.
    const TReadOnlyFile file(path_);
    TFileView source(file);
    // No window shares a worker's thread: the codec runs without yielding the processor.
    try {
      stored_ = WriteEntryData(data_, source, size_, run_.options.Method, run_.options.Key, ProgressHandler(), nullptr,
                               run_.options.Level);
    } catch (const EReadError&) {
      const std::optional<TFileStatus> status = ReadFileStatus(path_);
      const int64_t now = status ? status->Size : 0;
      if (now >= size_) throw;
      throw EReadError("it shrank while it was packed (" + std::to_string(size_) + " bytes when found, " +
                       std::to_string(now) + " now)");
    }
    const std::optional<TFileStatus> after = ReadFileStatus(path_);
    sizeAfter_ = after ? after->Size : size_;
  }

  void WhileWaited() override {
    StartAppending();
    TEntryJob::WhileWaited();
  }

  void Finish(const std::exception_ptr& failure) override {
    EndEntry();
    if (refusal_ || failure) {
      if (appending_) run_.writer.AbandonEntry();
      SkipOrRaise(refusal_ ? refusal_ : failure, run_.options.StopOnError, [this](const std::string& why) {
        run_.listener.Warning("skipped \"" + path_ + "\": " + why);
        ++run_.outcome.Skipped;
      });
      return;
    }
    StartAppending();
    if (data_.BytesWritten() != stored_.Size)
      throw Exception("Packing \"" + path_ + "\" wrote " + std::to_string(data_.BytesWritten()) + " bytes instead of " +
                      std::to_string(stored_.Size));
    run_.writer.EndEntry(stored_);
    ++run_.outcome.Packed;
    if (sizeAfter_ != size_) {
      run_.listener.Warning("\"" + path_ + "\" grew while it was packed (" + std::to_string(size_) +
                            " bytes when found, " + std::to_string(sizeAfter_) + " after): its entry holds the first " +
                            std::to_string(size_));
      ++run_.outcome.Changed;
    }
  }

 private:
  // The entry's turn has come: its record's place and its name are written, and its data follows
  // them straight away.
  void StartAppending() {
    if (refusal_ || appending_) return;
    appending_ = true;
    run_.writer.BeginEntry(newEntry_, size_);
    data_.PassThrough(run_.out);
  }

  TPackRun& run_;
  std::string path_;            // the file
  bool isFolder_;               // an empty folder: an entry without data
  TNewEntry newEntry_;          // its entry's name, date, attributes and packer
  int64_t size_ = 0;            // its size, as found by Prepare
  std::exception_ptr refusal_;  // why it cannot be packed, found by Prepare
  TEntryBuffer data_;           // its stored data, until appended
  TStoredData stored_;          // what the stored data came to
  int64_t sizeAfter_ = 0;       // the file's size once packed (a folder's stays 0)
  bool appending_ = false;      // its record and name are written
};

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
  TArchiveReader* kept = target.Kept();
  TCompress compress;
  compress.Key = options.Key;
  if (options.Comment)
    compress.SetComment(NativeToArchive(*options.Comment));
  else if (kept != nullptr)
    compress.SetComment(kept->Compress().Comment());
  TArchiveWriter writer(compress, out, options.Method);
  if (kept != nullptr) {
    kept->ForEachEntry([&](const EntryRecord& record, const std::string& name) {
      if (options.Removed.Lists(name)) {
        ++outcome.Removed;
        return;
      }
      // Replaced by a new entry, unless its file cannot even be opened: the new entry is then
      // skipped, and the old one must not be lost with it.
      const std::optional<size_t> replacing = names.Find(name);
      if (replacing && CanBeOpened(items[*replacing])) return;
      writer.CopyEntry(record, name, kept->Source());
      ++outcome.Kept;
    });
  }
  TMemoryBudget budget(entry_buffer_limits::kMemoryForEntriesInHand);
  TPackRun run{writer, out, listener, budget, target, options, PackerName(), writer.TotalSize(), outcome};
  TOrderedJobs jobs(WorkerCount(options.Workers));
  for (const TPackItem& item : items) {
    StopIfCancelled(listener);
    auto job = std::make_unique<TPackJob>(run, item);
    job->Prepare();
    jobs.Give(std::move(job));
  }
  jobs.FinishAll();
  writer.Finish();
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
