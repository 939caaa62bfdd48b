// Packing into a ZIP or LZH archive (a, u) and deleting from one (d): the usage checks, the
// existing archive read and checked, the new entries named in UTF-8 (every character of the
// file's name kept, as far as the format holds it), then the kept entries copied and the new ones
// added through the format's writer into the target's replacement.
//
// Workers pack the new entries side by side, each into an archive of its own that holds that entry
// alone (a temporary file beside the archive, removed when the entry is appended or the pack
// fails); the calling thread copies each one's entry as stored into the archive in the files'
// order (TFormatWriter::Copy), so the archive is the same for every number of workers. The format
// interface is all it takes: an entry written by Add and copied by Copy.
#include <algorithm>
#include <ctime>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "formats/format_errors.h"
#include "product/cli/console_text.h"
#include "product/cli/entry_job.h"
#include "product/cli/entry_path.h"
#include "product/cli/format_verbs.h"
#include "product/cli/new_file.h"
#include "product/cli/pack_files.h"
#include "product/cli/progress_stream.h"
#include "product/cli/read_only_file.h"
#include "rtl/dos_datetime.h"
#include "rtl/exception.h"

namespace cli {

using namespace rtl;

namespace {

constexpr uint16_t kDosAttributeBits = 0x27;  // read-only, hidden, system, archive
constexpr uint8_t kOwnMethod = 4;             // the one method -m may name: the format's own packing

// The options of the archiver's own format that another format cannot honour.
void CheckOptions(const TCommandLine& line, const formats::TFormat& format) {
  const std::string archive = std::string("a ") + format.Name + " archive";
  if (line.Key != 0) throw EUsageError("Option -k cannot lock entries of " + archive + " (no weak encryption is written)");
  if (line.MethodGiven && line.Method != kOwnMethod)
    throw EUsageError("Option -m chooses methods of Vellamix archives; " + archive + " is packed with its own method");
  if (line.Comment) throw EUsageError("Option -c writes the comment of Vellamix archives, not of " + archive);
  if (line.LzhWindowBits != 0 && std::string(format.Name) != "LZH")
    throw EUsageError("Option --lzh-window is for LZH archives, not " + archive);
}

// The UTF-8 entry name ("FOLDER/FILE") of an item's native relative path, every character kept.
std::string FormatEntryName(const TPackItem& item) {
  std::string name = NativeNameToUtf8(item.Relative);
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

// A file's view that ends where the file ended when found, so that a file that grows meanwhile is
// packed with the bytes it had then, and that knows how far it was read (short of that size when
// the file shrank meanwhile). Positions pass through: the writer reads an entry that packing does
// not shrink again.
class TFileAsFound : public TStream {
 public:
  TFileAsFound(TStream& data, int64_t size) : data_(data), size_(size) {}

  // The furthest the file was read.
  int64_t Furthest() const { return furthest_; }

  int32_t Read(void* buffer, int32_t count) override {
    count = static_cast<int32_t>(std::clamp<int64_t>(size_ - read_, 0, count));
    const int32_t n = count == 0 ? 0 : data_.Read(buffer, count);
    read_ += n > 0 ? n : 0;
    furthest_ = std::max(furthest_, read_);
    return n;
  }
  int32_t Write(const void*, int32_t) override { throw EWriteError("a file to pack is only read"); }
  int64_t Seek(int64_t offset, TSeekOrigin origin) override {
    read_ = origin == TSeekOrigin::soEnd ? data_.Seek(size_ + offset, TSeekOrigin::soBeginning) : data_.Seek(offset, origin);
    return read_;
  }

 private:
  TStream& data_;          // the file
  int64_t size_;           // its size when found
  int64_t read_ = 0;       // the reading position
  int64_t furthest_ = 0;   // the furthest position read to
};

// The bytes of a stream as a byte source, read under a lock (the one-entry archives are read by
// the calling thread alone, but a byte source promises reads from any thread).
class TStreamSource : public formats::TByteSource {
 public:
  explicit TStreamSource(TStream& stream) : stream_(stream), size_(stream.Size()) {}
  int64_t Size() const override { return size_; }
  int32_t ReadAt(int64_t position, void* buffer, int32_t count) const override {
    const std::lock_guard<std::mutex> hold(lock_);
    stream_.SetPosition(position);
    return stream_.Read(buffer, count);
  }

 private:
  TStream& stream_;           // the bytes
  int64_t size_;              // their number
  mutable std::mutex lock_;   // one read at a time
};

// What the jobs of a pack share.
struct TFormatPackRun {
  const formats::TFormat& format;         // the archive's format
  const formats::TWriteOptions& options;  // how entries are packed
  const TPackTarget& target;              // where the one-entry archives go
  formats::TFormatWriter& writer;         // the archive's writer
  TPackOutcome& outcome;                  // entries packed
  bool stopOnError;                       // a file that cannot be read stops the pack (else: skipped)
};

// One file: a worker packs it into a one-entry archive; Finish copies the entry into the archive.
class TFormatPackJob : public TEntryJob {
 public:
  TFormatPackJob(TFormatPackRun& run, TOperationListener& listener, const TPackItem& item, const std::string& name)
      : TEntryJob(listener, {ArchiveToNative(item.EntryName), item.Size}), run_(run), path_(item.Path) {
    newEntry_.Folder = item.IsFolder;
    // The file's facts are read on the calling thread, in the files' order, as a single thread reads them.
    const TFileFacts facts = ReadFileFacts(item.Path);
    entry_.Bytes = item.IsFolder ? 0 : facts.Size;
    size_ = entry_.Bytes;
    newEntry_.Name = name;
    newEntry_.Modified = FileDateToUnixTime(facts.FileDate);
    newEntry_.Attributes = facts.Attributes & kDosAttributeBits;
    if (facts.UnixMode) {
      newEntry_.UnixMode = *facts.UnixMode;  // the writer adds the type bits
      newEntry_.HasUnixMode = true;
    }
  }

  void Run() override {
    alone_.emplace(run_.target.Folder(), run_.target.FileName());
    const std::unique_ptr<formats::TFormatWriter> writer = run_.format.Create(*alone_, run_.options);
    if (newEntry_.Folder) {
      writer->Add(newEntry_, nullptr);  // an empty folder: an entry without data
    } else {
      const TReadOnlyFile file(path_);
      TFileView view(file);
      TFileAsFound asFound(view, size_);
      TProgressStream data(asFound, size_, ProgressHandler());
      writer->Add(newEntry_, &data);
      if (asFound.Furthest() < size_)
        throw EReadError("it shrank while it was packed (" + std::to_string(size_) + " bytes when found, " +
                         std::to_string(asFound.Furthest()) + " then)");
      const std::optional<TFileStatus> after = ReadFileStatus(path_);
      sizeAfter_ = after ? after->Size : size_;
    }
    writer->Finish();
  }

  void Finish(const std::exception_ptr& failure) override {
    EndEntry();
    // A file that could not be opened or read whole is left out, named.
    const auto skip = [this](const Exception& why) {
      if (run_.stopOnError) throw;
      listener_.Warning("skipped \"" + path_ + "\": " + why.Message());
      ++run_.outcome.Skipped;
    };
    try {
      if (failure) std::rethrow_exception(failure);
    } catch (const EFOpenError& why) {
      return skip(why);
    } catch (const EReadError& why) {
      return skip(why);
    }
    try {
      const TStreamSource source(*alone_);
      const std::unique_ptr<formats::TFormatReader> reader = run_.format.Open(source, {});
      run_.writer.Copy(*reader, 0);
    } catch (const formats::EEntryRefused& why) {
      throw Exception("Cannot pack \"" + path_ + "\": " + why.Message());
    }
    alone_.reset();
    ++run_.outcome.Packed;
    if (sizeAfter_ > size_) {
      listener_.Warning("\"" + path_ + "\" grew while it was packed (" + std::to_string(size_) + " bytes when found, " +
                        std::to_string(sizeAfter_) + " after): its entry holds the first " + std::to_string(size_));
      ++run_.outcome.Changed;
    }
  }

 private:
  TFormatPackRun& run_;
  std::string path_;                // the file
  formats::TNewEntry newEntry_;     // its entry
  std::optional<TNewFile> alone_;   // the archive of its entry alone, never put in place
  int64_t size_ = 0;                // the file's size when found, the bytes its entry holds
  int64_t sizeAfter_ = 0;           // its size once packed
};

// The archive packed into when there is one: what is there must be a whole archive of the format,
// so that packing never destroys a file by mistake. None for a missing or empty file.
std::unique_ptr<TFormatArchive> OpenKept(const TCommandLine& line, const formats::TFormat& format) {
  if (!IsRegularFile(line.Archive) || ReadFileStatus(line.Archive)->Size == 0) return nullptr;
  {
    const TReadOnlyFile file(line.Archive);
    if (format.Find(TFileSource(file)) < 0)
      throw Exception("Cannot pack into \"" + line.Archive + "\": it is not a " + format.Name + " archive");
  }
  return std::make_unique<TFormatArchive>(line.Archive, format, line.NameCodePage);
}

// How the format writes entries, as the command line asks.
formats::TWriteOptions WriteOptions(const TCommandLine& line) {
  formats::TWriteOptions options;
  options.Level = line.Level;
  options.CodePage = line.NameCodePage;
  if (line.LzhWindowBits != 0) options.WindowBits = line.LzhWindowBits;
  return options;
}

// The files named on the command line, each with the UTF-8 entry name it gets; for a, raises when
// they are only empty folders named themselves (CheckSomethingToPack). A file whose name
// the format cannot hold is named in a warning and left out (counted in outcome), or with
// --stop-on-error refuses the pack before anything is written.
std::vector<TPackItem> CollectItems(const TCommandLine& line, const formats::TFormat& format,
                                    const TPackTarget& target, TPackOutcome& outcome, TOperationListener& listener) {
  const formats::TWriteOptions options = WriteOptions(line);
  std::vector<TPackItem> items;
  for (const std::string& path : line.Names)
    for (TPackItem& item : CollectNamed(path, listener)) {
      if (target.IsArchive(item.Path, item.Size)) {
        if (item.Named)
          throw Exception("Cannot pack \"" + item.Path + "\" into \"" + line.Archive + "\": it is that archive itself");
        continue;
      }
      // The Windows-1251 limit of the archiver's own names does not hold here: the format says
      // which names it can hold.
      item.Refusal = PackedPathFault(item.Relative);
      if (item.Refusal.empty()) item.Refusal = format.NameFault(FormatEntryName(item), options);
      items.push_back(std::move(item));
    }
  // a writes no archive of nothing, whatever its format.
  if (line.Verb == TVerb::Add) CheckSomethingToPack(items, line.Names);
  std::erase_if(items, [&](const TPackItem& item) {
    if (item.Refusal.empty()) return false;
    if (line.StopOnError) throw Exception("Cannot pack \"" + item.Path + "\": " + item.Refusal);
    listener.Warning("skipped \"" + item.Path + "\": " + item.Refusal);
    ++outcome.Skipped;
    return true;
  });
  return items;
}

// What one pack writes: the entries of the archive there that it keeps, and the files it packs.
struct TFormatPackPlan {
  std::unique_ptr<TFormatArchive> kept;  // the archive whose entries are copied, or none
  std::vector<bool> dropped;             // per entry of kept: left out (deleted, or replaced by a new one)
  std::vector<TPackItem> items;          // the files packed as new entries, in their order
  std::vector<std::string> names;        // their entry names, UTF-8
};

// Names the plan's new entries (two files of one name are refused), drops the kept entries they
// replace (compared exactly, as ZIP and LZH names from Unix differ by case) and tells the listener
// the totals of the new entries.
void NameNewEntries(TFormatPackPlan& plan, TOperationListener& listener) {
  std::unordered_map<std::string, const TPackItem*> newNames;  // the new entries' names, with their files
  TOperationTotals totals;
  for (const TPackItem& item : plan.items) {
    plan.names.push_back(FormatEntryName(item));
    const auto [at, added] = newNames.emplace(plan.names.back(), &item);
    if (!added)
      throw Exception("Two files would get the same entry name \"" + plan.names.back() + "\": \"" + at->second->Path +
                      "\" and \"" + item.Path + "\"");
    ++totals.Entries;
    totals.Bytes += item.Size > 0 ? item.Size : 0;
  }
  if (plan.kept) {
    plan.dropped.resize(plan.kept->Entries().size());
    for (size_t i = 0; i < plan.dropped.size(); ++i)
      if (newNames.count(plan.kept->Entries()[i].Name) != 0) plan.dropped[i] = true;
  }
  listener.TotalsKnown(totals);
}

// Writes the plan into target's replacement: the kept entries not dropped copied as stored, in
// their order, then the new entries packed by workers. The kept archive is closed before the
// archive is replaced (Windows replaces no open file).
void WriteFormatArchive(TPackTarget& target, const TCommandLine& line, const formats::TFormat& format,
                        TFormatPackPlan& plan, TPackOutcome& outcome, TOperationListener& listener) {
  const formats::TWriteOptions options = WriteOptions(line);
  target.Replace([&](TStream& out) {
    const std::unique_ptr<formats::TFormatWriter> writer = format.Create(out, options);
    if (plan.kept) {
      for (size_t i = 0; i < plan.kept->Entries().size(); ++i) {
        if (plan.dropped[i]) continue;
        StopIfCancelled(listener);
        try {
          writer->Copy(plan.kept->Reader(), i);
        } catch (const formats::EEntryRefused& why) {
          throw Exception("Cannot copy " + plan.kept->EntryContext(i) + ": " + why.Message());
        }
        ++outcome.Kept;
      }
      plan.kept.reset();
    }
    TFormatPackRun run{format, options, target, *writer, outcome, line.StopOnError};
    TOrderedJobs jobs(WorkerCount(line.Workers));
    for (size_t i = 0; i < plan.items.size(); ++i) {
      StopIfCancelled(listener);
      jobs.Give(std::make_unique<TFormatPackJob>(run, listener, plan.items[i], plan.names[i]));
    }
    jobs.FinishAll();
    writer->Finish();
  });
}

// An MS-DOS stamp in the order of time: its date is in the high bits.
uint32_t Chronological(int32_t fileDate) { return static_cast<uint32_t>(fileDate); }

}  // namespace

int AddToFormatArchive(const TCommandLine& line, const formats::TFormat& format, TOperationListener& listener) {
  CheckOptions(line, format);
  TPackTarget target(line.Archive, line.Fresh, false);
  TFormatPackPlan plan;
  plan.kept = OpenKept(line, format);  // checked even when made afresh
  if (line.Fresh) plan.kept.reset();
  TPackOutcome outcome;
  plan.items = CollectItems(line, format, target, outcome, listener);
  NameNewEntries(plan, listener);
  WriteFormatArchive(target, line, format, plan, outcome, listener);
  if (!line.Quiet) WriteOut(Shown(PackSummary(outcome, line.Archive)) + "\n");
  return outcome.Skipped + outcome.Changed > 0 ? 1 : 0;  // each named in a warning
}

int UpdateFormatArchive(const TCommandLine& line, const formats::TFormat& format, TOperationListener& listener) {
  CheckOptions(line, format);
  TPackTarget target(line.Archive, false, false);
  TFormatPackPlan plan;
  plan.kept = OpenKept(line, format);
  std::unordered_map<std::string, int64_t> entryTimes;  // the kept entries' times, by name
  if (plan.kept)
    for (const formats::TFormatEntry& entry : plan.kept->Entries()) entryTimes[entry.Name] = entry.Modified;
  TPackOutcome outcome;
  plan.items = CollectItems(line, format, target, outcome, listener);
  std::erase_if(plan.items, [&](const TPackItem& item) {
    const auto entry = entryTimes.find(FormatEntryName(item));
    if (entry == entryTimes.end()) return false;
    const int32_t entryDate = UnixTimeToFileDate(static_cast<std::time_t>(entry->second));
    return Chronological(ReadFileFacts(item.Path).FileDate) <= Chronological(entryDate);
  });
  if (plan.items.empty()) {
    if (!line.Quiet) WriteOut(Shown("Nothing newer to pack: \"" + line.Archive + "\" is as it was") + "\n");
    return outcome.Skipped > 0 ? 1 : 0;
  }
  NameNewEntries(plan, listener);
  WriteFormatArchive(target, line, format, plan, outcome, listener);
  if (!line.Quiet) WriteOut(Shown(PackSummary(outcome, line.Archive)) + "\n");
  return outcome.Skipped + outcome.Changed > 0 ? 1 : 0;  // each named in a warning
}

int DeleteFromFormatArchive(const TCommandLine& line, std::unique_ptr<TFormatArchive> archive,
                            const TEntrySelection& selection, TOperationListener& listener) {
  TFormatPackPlan plan;
  plan.dropped.resize(archive->Entries().size());
  TPackOutcome outcome;
  for (size_t i = 0; i < plan.dropped.size(); ++i)
    if (selection.Lists(NativeToArchive(archive->NativeName(i)))) {
      plan.dropped[i] = true;
      ++outcome.Removed;
    }
  const std::vector<std::string> unmatched = selection.Unmatched();
  for (const std::string& typed : unmatched) listener.EntryFailed(UnmatchedMessage(typed, line.Archive));
  if (outcome.Removed == 0) {
    if (!line.Quiet) WriteOut(Shown("Nothing deleted: \"" + line.Archive + "\" is as it was") + "\n");
    return 1;
  }
  const formats::TFormat& format = archive->Reader().Format();
  TPackTarget target(line.Archive, false, false);
  plan.kept = std::move(archive);
  listener.TotalsKnown({});
  WriteFormatArchive(target, line, format, plan, outcome, listener);
  if (!line.Quiet)
    WriteOut(Shown("Deleted " + std::to_string(outcome.Removed) + (outcome.Removed == 1 ? " entry" : " entries") +
                   " from \"" + line.Archive + "\", keeping " + std::to_string(outcome.Kept)) +
             "\n");
  return unmatched.empty() ? 0 : 1;
}

}  // namespace cli
