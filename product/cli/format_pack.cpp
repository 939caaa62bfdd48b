// Packing into a ZIP or LZH archive: the usage checks, the existing archive read and checked, the
// new entries named in UTF-8, then the kept entries copied and the new ones added through the
// format's writer into the target's replacement.
//
// Workers pack the new entries side by side, each into an archive of its own that holds that entry
// alone (a temporary file beside the archive, removed when the entry is appended or the pack
// fails); the calling thread copies each one's entry as stored into the archive in the files'
// order (TFormatWriter::Copy), so the archive is the same for every number of workers. The format
// interface is all it takes: an entry written by Add and copied by Copy.
#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "formats/format_errors.h"
#include "product/cli/console_text.h"
#include "product/cli/entry_job.h"
#include "product/cli/format_verbs.h"
#include "product/cli/new_file.h"
#include "product/cli/pack_files.h"
#include "product/cli/read_only_file.h"
#include "product/cli/unix_mode.h"
#include "rtl/dos_datetime.h"
#include "rtl/exception.h"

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

// The UTF-8 entry name ("FOLDER/FILE") of an item's entry name ("\FOLDER\FILE", Windows-1251).
std::string FormatEntryName(const TPackItem& item) {
  std::string name = NativeNameToUtf8(ArchiveToNative(item.EntryName.substr(1)));
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

// A stream over a file's view that tells progress how much of the file was read (a handler that
// leaves -1 stops the packing), and passes positions through: the writer reads an entry that
// packing does not shrink again. It ends at the size the file had when found, so that a file that
// grows meanwhile is packed with the bytes it had then.
class TProgressReader : public TStream {
 public:
  TProgressReader(TStream& data, int64_t size, TShowProgressEvent progress)
      : data_(data), size_(size), progress_(std::move(progress)) {}

  // The furthest the file was read: short of its size as found when the file shrank meanwhile.
  int64_t Furthest() const { return furthest_; }

  int32_t Read(void* buffer, int32_t count) override {
    count = static_cast<int32_t>(std::clamp<int64_t>(size_ - read_, 0, count));
    const int32_t n = count == 0 ? 0 : data_.Read(buffer, count);
    read_ += n > 0 ? n : 0;
    furthest_ = std::max(furthest_, read_);
    int32_t percent = size_ <= 0 ? 100 : static_cast<int32_t>(std::min<int64_t>(100, read_ * 100 / size_));
    if (progress_ && percent != told_) {
      told_ = percent;
      progress_(percent);
      if (percent == -1) throw Exception("the packing was cancelled");
    }
    return n;
  }
  int32_t Write(const void*, int32_t) override { throw EWriteError("a file to pack is only read"); }
  // The end is where the file ended when found.
  int64_t Seek(int64_t offset, TSeekOrigin origin) override {
    read_ = origin == TSeekOrigin::soEnd ? data_.Seek(size_ + offset, TSeekOrigin::soBeginning) : data_.Seek(offset, origin);
    return read_;
  }

 private:
  TStream& data_;               // the file
  int64_t size_;                // its size
  TShowProgressEvent progress_; // told of each new percentage
  int64_t read_ = 0;            // the reading position
  int64_t furthest_ = 0;        // the furthest position read to
  int32_t told_ = -2;           // the percentage told last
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
    if (const std::optional<uint32_t> mode = ReadUnixMode(item.Path)) {
      newEntry_.UnixMode = *mode;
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
      TProgressReader data(view, size_, ProgressHandler());
      writer->Add(newEntry_, &data);
      if (data.Furthest() < size_)
        throw EReadError("it shrank while it was packed (" + std::to_string(size_) + " bytes when found, " +
                         std::to_string(data.Furthest()) + " then)");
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

}  // namespace

int AddToFormatArchive(const TCommandLine& line, const formats::TFormat& format, TOperationListener& listener) {
  CheckOptions(line, format);
  TPackTarget target(line.Archive, line.Fresh, false);
  std::unique_ptr<TFormatArchive> kept;
  if (IsRegularFile(line.Archive) && ReadFileStatus(line.Archive)->Size > 0) {
    // Packing never destroys a file by mistake: what is there must be an archive of the format.
    {
      const TReadOnlyFile file(line.Archive);
      if (format.Find(TFileSource(file)) < 0)
        throw Exception("Cannot pack into \"" + line.Archive + "\": it is not a " + format.Name + " archive");
    }
    kept = std::make_unique<TFormatArchive>(line.Archive, format, line.NameCodePage);
    if (line.Fresh) kept.reset();
  }

  std::vector<TPackItem> items;
  for (const std::string& path : line.Names)
    for (const TPackItem& item : CollectNamed(path, listener)) {
      if (!target.IsArchive(item.Path, item.Size))
        items.push_back(item);
      else if (item.Named)
        throw Exception("Cannot pack \"" + item.Path + "\" into \"" + line.Archive + "\": it is that archive itself");
    }
  // A file that cannot be packed is named and left out, or with --stop-on-error refuses the pack
  // before anything is written.
  TPackOutcome outcome;
  std::erase_if(items, [&](const TPackItem& item) {
    if (item.Refusal.empty()) return false;
    if (line.StopOnError) throw Exception("Cannot pack \"" + item.Path + "\": " + item.Refusal);
    listener.Warning("skipped \"" + item.Path + "\": " + item.Refusal);
    ++outcome.Skipped;
    return true;
  });
  std::unordered_map<std::string, const TPackItem*> newNames;  // the new entries' names, with their files
  std::vector<std::string> names;
  TOperationTotals totals;
  for (const TPackItem& item : items) {
    names.push_back(FormatEntryName(item));
    const auto [at, added] = newNames.emplace(names.back(), &item);
    if (!added)
      throw Exception("Two files would get the same entry name \"" + names.back() + "\": \"" + at->second->Path +
                      "\" and \"" + item.Path + "\"");
    ++totals.Entries;
    totals.Bytes += item.Size > 0 ? item.Size : 0;
  }
  listener.TotalsKnown(totals);

  formats::TWriteOptions options;
  options.Level = line.Level;
  options.CodePage = line.NameCodePage;
  if (line.LzhWindowBits != 0) options.WindowBits = line.LzhWindowBits;
  target.Replace([&](TStream& out) {
    const std::unique_ptr<formats::TFormatWriter> writer = format.Create(out, options);
    if (kept) {
      for (size_t i = 0; i < kept->Entries().size(); ++i) {
        if (newNames.count(kept->Entries()[i].Name) != 0) continue;  // a new entry replaces it
        StopIfCancelled(listener);
        try {
          writer->Copy(kept->Reader(), i);
        } catch (const formats::EEntryRefused& why) {
          throw Exception("Cannot copy " + kept->EntryContext(i) + ": " + why.Message());
        }
        ++outcome.Kept;
      }
      kept.reset();  // the old archive is closed before it is replaced (Windows replaces no open file)
    }
    TFormatPackRun run{format, options, target, *writer, outcome, line.StopOnError};
    TOrderedJobs jobs(WorkerCount(line.Workers));
    for (size_t i = 0; i < items.size(); ++i) {
      StopIfCancelled(listener);
      jobs.Give(std::make_unique<TFormatPackJob>(run, listener, items[i], names[i]));
    }
    jobs.FinishAll();
    writer->Finish();
  });
  if (!line.Quiet) WriteOut(Shown(PackSummary(outcome, line.Archive)) + "\n");
  return outcome.Skipped + outcome.Changed > 0 ? 1 : 0;  // each named in a warning
}
