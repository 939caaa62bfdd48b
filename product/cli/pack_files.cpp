// Packing: collect and check the new entries, then write the kept and the new ones into the
// target's replacement. Workers pack the new entries side by side (ordered_jobs.h); the calling
// thread appends them in their order, so the archive is the same for every number of workers.
#include "product/cli/pack_files.h"

#include <unordered_map>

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
#include "rtl/exception.h"
#include "rtl/string_list.h"

namespace {


// The packing user's login name, recorded with every entry.
std::string PackerName() { return NativeToArchive(LoginName()); }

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
      size_ = facts.Size;
      entry_.Bytes = size_;
      CheckArchiveRoom(run_.planned, size_);
      run_.planned += size_;
    } catch (...) {
      refusal_ = std::current_exception();
    }
  }

  void Run() override {
    if (refusal_) return;
    TFileStream source(path_, TFileMode::fmOpenRead);
    // No window shares a worker's thread: the codec runs without yielding the processor.
    stored_ = WriteEntryData(data_, source, size_, run_.options.Method, run_.options.Key, ProgressHandler(), nullptr,
                             run_.options.Level);
  }

  void WhileWaited() override {
    StartAppending();
    TEntryJob::WhileWaited();
  }

  void Finish(const std::exception_ptr& failure) override {
    EndEntry();
    if (refusal_) std::rethrow_exception(refusal_);
    if (failure) std::rethrow_exception(failure);
    StartAppending();
    if (data_.BytesWritten() != stored_.Size)
      throw Exception("Packing \"" + path_ + "\" wrote " + std::to_string(data_.BytesWritten()) + " bytes instead of " +
                      std::to_string(stored_.Size));
    run_.writer.EndEntry(stored_);
    ++run_.outcome.Packed;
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
  TNewEntry newEntry_;          // its entry's name, date, attributes and packer
  int64_t size_ = 0;            // its size, as found by Prepare
  std::exception_ptr refusal_;  // why it cannot be packed, found by Prepare
  TEntryBuffer data_;           // its stored data, until appended
  TStoredData stored_;          // what the stored data came to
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
      if (names.count(UpperCase(name)) != 0) return;  // replaced by a new entry
      writer.CopyEntry(record, name, kept->Source());
      ++outcome.Kept;
    });
  }
  TMemoryBudget budget(entry_buffer_limits::MemoryForEntriesInHand);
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

std::vector<TPackItem> CollectNamed(const std::string& path, TOperationListener& listener) {
  const std::optional<TFileStatus> status = ReadFileStatus(path);
  if (!status) throw Exception("Cannot pack \"" + path + "\": no such file or folder");
  const std::string name = LastComponent(path);
  if (status->IsFolder) return CollectFolder(path, HasOwnName(name) ? name : "", listener);
  if (!status->IsRegular) throw Exception("Cannot pack \"" + path + "\": it is a pipe, socket or device, not a file");
  const std::string fault = PackedNameFault(name);
  if (!fault.empty()) throw Exception("Cannot pack \"" + path + "\": " + fault);
  return {{path, RelativePathToEntryName(name), true, -1}};
}

std::string FolderArchive(const std::string& folder) {
  const std::string named = StripTrailingSeparators(folder);
  if (!IsDirectory(named)) throw Exception("Cannot pack \"" + named + "\": no such folder");
  return named + kArchiveExtension;
}

TPackOutcome PackFiles(TPackTarget& target, const std::vector<TPackItem>& given, const TPackOptions& options,
                       TOperationListener& listener) {
  std::vector<TPackItem> items;
  items.reserve(given.size());
  for (const TPackItem& item : given) {
    if (!target.IsArchive(item.Path, item.Size))
      items.push_back(item);
    else if (item.Named)
      throw Exception("Cannot pack \"" + item.Path + "\" into \"" + target.Path() + "\": it is that archive itself");
  }
  const TNewNames names = IndexNames(items);
  listener.TotalsKnown(NewEntryTotals(items));
  TPackOutcome outcome;
  target.Replace([&](TStream& out) { WriteArchive(out, target, items, names, options, listener, outcome); });
  return outcome;
}

std::string PackSummary(const TPackOutcome& outcome, const std::string& archive) {
  std::string text = "Packed " + std::to_string(outcome.Packed) + (outcome.Packed == 1 ? " file" : " files") +
                     " into \"" + archive + "\"";
  if (outcome.Kept > 0)
    text += ", keeping " + std::to_string(outcome.Kept) + (outcome.Kept == 1 ? " entry" : " entries") + " it held";
  return text;
}
