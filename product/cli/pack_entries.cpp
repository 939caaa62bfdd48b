// The one pack path of every format: kept entries copied, new entries packed by workers into
// entry buffers and appended in order through the format's writer.
#include "product/cli/pack_entries.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "formats/format_errors.h"
#include "product/cli/console_text.h"
#include "product/cli/entry_buffer.h"
#include "product/cli/entry_job.h"
#include "product/cli/file_status.h"
#include "product/cli/read_only_file.h"
#include "rtl/dos_datetime.h"
#include "rtl/exception.h"

namespace cli {

using namespace rtl;

namespace {

// A file's view that ends where the file ended when found, so that a file that grows meanwhile is
// packed with the bytes it had then, and that knows how far it was read (short of that size when
// the file shrank meanwhile). Positions pass through: a writer reads an entry that packing does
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
    if (origin == TSeekOrigin::soCurrent && offset == 0) return read_;
    read_ = origin == TSeekOrigin::soEnd ? data_.Seek(size_ + offset, TSeekOrigin::soBeginning) : data_.Seek(offset, origin);
    return read_;
  }

 private:
  TStream& data_;          // the file
  int64_t size_;           // its size when found
  int64_t read_ = 0;       // the reading position
  int64_t furthest_ = 0;   // the furthest position read to
};

// The failures that leave one file out (rather than stop the pack): what opening or reading the
// file met.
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

// What the jobs of a pack share.
struct TPackRun {
  formats::TFormatWriter& writer;  // appends the entries, in their order
  TStream& out;                    // the new archive
  TOperationListener& listener;    // told of the entries
  TMemoryBudget& budget;           // memory for the entries packed ahead of their turn
  const TPackTarget& target;       // where their spill files go
  bool stopOnError;                // a file that cannot be read stops the pack
  TPackOutcome& outcome;           // entries packed, skipped, changed
};

// One file: a worker packs its data into a buffer; when its turn comes, the writer appends it
// (or, when its turn comes while the worker is still at it, lets the buffer pass straight
// through to the archive).
class TPackJob : public TEntryJob {
 public:
  TPackJob(TPackRun& run, const TPackItem& item, const std::string& name)
      : TEntryJob(run.listener, {ArchiveToNative(item.EntryName), item.Size}),
        run_(run),
        path_(item.Path),
        data_(run.budget, run.target.Folder(), run.target.FileName()) {
    newEntry_.Name = name;
    newEntry_.Folder = item.IsFolder;
  }

  // On the calling thread, in the files' order: the file's facts. A failure is kept for Finish,
  // so that the first failure in the files' order is the one reported.
  void Prepare() {
    try {
      const TFileFacts facts = ReadFileFacts(path_);
      newEntry_.FileDate = facts.FileDate;
      newEntry_.Modified = FileDateToUnixTime(facts.FileDate);
      newEntry_.Attributes = facts.Attributes;
      if (facts.UnixMode) {
        newEntry_.UnixMode = *facts.UnixMode;  // a writer that keeps the type adds its bits
        newEntry_.HasUnixMode = true;
      }
      size_ = newEntry_.Folder ? 0 : facts.Size;
      sizeAfter_ = size_;
      entry_.Bytes = size_;
    } catch (...) {
      refusal_ = std::current_exception();
    }
  }

  void Run() override {
    if (refusal_) return;
    if (newEntry_.Folder) {
      packed_ = run_.writer.PackData(newEntry_, nullptr, data_, nullptr);
      return;
    }
    // Read through the system's own file functions (wide on Windows), as every native path is.
    const TReadOnlyFile file(path_);
    TFileView view(file);
    TFileAsFound asFound(view, size_);
    try {
      packed_ = run_.writer.PackData(newEntry_, &asFound, data_, ProgressHandler());
    } catch (const EReadError&) {
      if (asFound.Furthest() >= size_) throw;
    }
    if (asFound.Furthest() < size_)
      throw EReadError("it shrank while it was packed (" + std::to_string(size_) + " bytes when found, " +
                       std::to_string(asFound.Furthest()) + " then)");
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
      SkipOrRaise(refusal_ ? refusal_ : failure, run_.stopOnError, [this](const std::string& why) {
        run_.listener.Warning("skipped \"" + path_ + "\": " + why);
        ++run_.outcome.Skipped;
      });
      return;
    }
    StartAppending();
    if (data_.BytesWritten() != packed_.StoredSize)
      throw Exception("Packing \"" + path_ + "\" wrote " + std::to_string(data_.BytesWritten()) + " bytes instead of " +
                      std::to_string(packed_.StoredSize));
    try {
      run_.writer.EndEntry(packed_);
    } catch (const formats::EEntryRefused& why) {
      throw Exception("Cannot pack \"" + path_ + "\": " + why.Message());
    }
    ++run_.outcome.Packed;
    if (sizeAfter_ > size_) {
      run_.listener.Warning("\"" + path_ + "\" grew while it was packed (" + std::to_string(size_) +
                            " bytes when found, " + std::to_string(sizeAfter_) + " after): its entry holds the first " +
                            std::to_string(size_));
      ++run_.outcome.Changed;
    }
  }

 private:
  // The entry's turn has come: its header's place and its name are written, and its data follows
  // them straight away.
  void StartAppending() {
    if (refusal_ || appending_) return;
    appending_ = true;
    try {
      run_.writer.BeginEntry(newEntry_, size_);
    } catch (const formats::EEntryRefused& why) {
      appending_ = false;
      throw Exception("Cannot pack \"" + path_ + "\": " + why.Message());
    }
    data_.PassThrough(run_.out);
  }

  TPackRun& run_;
  std::string path_;              // the file
  formats::TNewEntry newEntry_;   // its entry: name, date, attributes, mode
  int64_t size_ = 0;              // its size, as found by Prepare: the bytes its entry holds
  std::exception_ptr refusal_;    // why it cannot be packed, found by Prepare
  TEntryBuffer data_;             // its packed data, until appended
  formats::TPackedData packed_;   // what the packed data came to
  int64_t sizeAfter_ = 0;         // the file's size once packed (a folder's stays 0)
  bool appending_ = false;        // its header and name are written
};

}  // namespace

void WritePackEntries(TStream& out, const TPackTarget& target, const TPackEntries& pack, TOperationListener& listener,
                      TPackOutcome& outcome) {
  const std::unique_ptr<formats::TFormatWriter> writer = pack.Format.Create(out, pack.Options);
  if (pack.Kept != nullptr) {
    for (size_t i = 0; i < pack.Kept->Entries().size(); ++i) {
      if (pack.Dropped != nullptr && (*pack.Dropped)[i]) continue;
      StopIfCancelled(listener);
      try {
        writer->Copy(pack.Kept->Reader(), i);
      } catch (const formats::EEntryRefused& why) {
        throw Exception("Cannot copy " + pack.Kept->EntryContext(i) + ": " + why.Message());
      }
      ++outcome.Kept;
    }
  }
  TMemoryBudget budget(entry_buffer_limits::kMemoryForEntriesInHand);
  TPackRun run{*writer, out, listener, budget, target, pack.StopOnError, outcome};
  TOrderedJobs jobs(WorkerCount(pack.Workers));
  for (size_t i = 0; i < pack.Items.size(); ++i) {
    StopIfCancelled(listener);
    auto job = std::make_unique<TPackJob>(run, pack.Items[i], pack.Names[i]);
    job->Prepare();
    jobs.Give(std::move(job));
  }
  jobs.FinishAll();
  writer->Finish();
}

}  // namespace cli
