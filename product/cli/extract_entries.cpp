// Extraction: entry by entry in the archive's order, each through the open folders of its path
// into a new file. Workers expand the entries side by side (ordered_jobs.h); the calling thread
// opens each entry's folders before it hands the entry over, and puts the files in place and
// tells its listener of them and of the failures in the archive's order, so that the outcome is the
// one a single thread gets.
#include "product/cli/extract_entries.h"

#include <map>
#include <optional>
#include <vector>

#include "product/cli/console_text.h"
#include "product/cli/entry_job.h"
#include "product/cli/entry_path.h"
#include "product/cli/file_status.h"
#include "product/cli/format_archive.h"
#include "product/cli/new_file.h"
#include "product/cli/numbered_name.h"
#include "product/cli/open_folder.h"
#include "product/cli/path_pieces.h"
#include "rtl/exception.h"

namespace cli {

using namespace archive;
using namespace rtl;

namespace {

// The paths of the entries in hand. One thread extracting entry after entry finds each earlier
// entry's file in place (or known to have failed) before it opens the next entry's path; so an
// entry whose path meets the path of an entry in hand (the same file, a folder of its path where
// that one's file goes, or its file where that one's folder goes) waits until those in hand are
// finished.
class TPathsInHand {
 public:
  // The folded paths of each folder of an entry's path and, last, of its file.
  static std::vector<std::string> PathsOf(const std::vector<std::string>& components) {
    std::vector<std::string> paths;
    std::string path;
    for (const std::string& component : components) {
      path += FoldedComponent(component);
      paths.push_back(path);
      path += '/';
    }
    return paths;
  }

  bool Meets(const std::vector<std::string>& paths) const {
    for (const std::string& path : paths)
      if (files_.count(path) != 0) return true;
    return !paths.empty() && folders_.count(paths.back()) != 0;
  }
  void Add(const std::vector<std::string>& paths) { Change(paths, +1); }
  void Remove(const std::vector<std::string>& paths) { Change(paths, -1); }

 private:
  void Change(const std::vector<std::string>& paths, int by) {
    for (size_t i = 0; i < paths.size(); ++i) {
      std::map<std::string, int>& counts = i + 1 == paths.size() ? files_ : folders_;
      if ((counts[paths[i]] += by) == 0) counts.erase(paths[i]);
    }
  }

  std::map<std::string, int> files_;    // files in hand, by folded path: how many entries write each
  std::map<std::string, int> folders_;  // folders that entries in hand write into
};

// What the extraction has done so far and what it shares with its entries.
struct TExtractionRun {
  TOperationListener& listener;    // told of the entries, asked about files there
  TPathsInHand paths;              // where the entries in hand go
  TExtraction done;                // files written and entries failed
  std::optional<TReplaceAnswer> always;  // ReplaceAll or KeepAll, once answered
};

// One entry: its folders are opened by the calling thread before the job is given; a worker
// creates the temporary file and expands the entry into it; Finish puts it in place, or reports
// why not.
class TExtractJob : public TEntryJob {
 public:
  // entry must outlive the job.
  TExtractJob(TExtractionRun& run, const TExpandableEntry& entry, std::vector<std::string> paths)
      : TEntryJob(run.listener, {entry.NativeName, entry.StoredBytes}),
        run_(run),
        entry_(entry),
        paths_(std::move(paths)) {
    run_.paths.Add(paths_);
  }
  ~TExtractJob() override { run_.paths.Remove(paths_); }

  // After OpenPath: when a file of the entry's name is there, asks the listener what to do with
  // it. False when the entry is to be left out; raises EOperationCancelled for Quit.
  bool SettleFileThere() {
    if (refusal_ || entry_.Folder || folder_->KindOf(fileName_) != TNameKind::File) return true;
    TReplaceAnswer answer;
    if (run_.always) {
      answer = *run_.always;
    } else {
      try {
        const TFileFacts there = ReadFileFacts(folder_->PathOf(fileName_));
        answer = run_.listener.ReplaceWanted({folder_->PathOf(fileName_), there.Size, there.FileDate,
                                              (there.Attributes & faReadOnly) != 0, entry_.ExpandedSize,
                                              entry_.FileDate});
      } catch (const Exception&) {
        refusal_ = std::current_exception();
        return true;
      }
    }
    switch (answer) {
      case TReplaceAnswer::Replace: return true;
      case TReplaceAnswer::ReplaceAll: run_.always = answer; return true;
      case TReplaceAnswer::KeepAll: run_.always = answer; return false;
      case TReplaceAnswer::Keep: return false;
      case TReplaceAnswer::Quit: throw EOperationCancelled();
      case TReplaceAnswer::Rename: break;
    }
    for (int n = 2; n <= kMostNumberedNames; ++n) {
      const std::string renamed = NumberedFileName(fileName_, n);
      if (folder_->KindOf(renamed) != TNameKind::Missing) continue;
      std::vector<std::string> paths = paths_;
      paths.back() = (paths.size() > 1 ? paths[paths.size() - 2] + '/' : std::string()) + FoldedComponent(renamed);
      if (run_.paths.Meets(paths)) continue;
      run_.paths.Remove(paths_);
      paths_ = std::move(paths);
      run_.paths.Add(paths_);
      fileName_ = renamed;
      return true;
    }
    refusal_ = std::make_exception_ptr(
        Exception("Refusing " + entry_.Context + ": no free name beside \"" +
                  folder_->PathOf(fileName_) + "\""));
    return true;
  }

  // Opens the entry's folders below base, making the missing ones. A refusal or a failure is kept
  // for Finish, and the job then does nothing else.
  void OpenPath(const TOpenFolder& base, const std::vector<std::string>& components) {
    try {
      if (!entry_.NameFault.empty()) throw Exception("Refusing " + entry_.Context + ": " + entry_.NameFault);
      if (!entry_.Refusal.empty()) throw Exception("Refusing " + entry_.Context + ": " + entry_.Refusal);
      try {
        folder_ = &base;
        const size_t folders = entry_.Folder ? components.size() : components.size() - 1;
        for (size_t i = 0; i < folders; ++i) {
          opened_.emplace(folder_->Subfolder(components[i]));  // the folder above it is closed again
          folder_ = &*opened_;
        }
        if (!entry_.Folder) folder_->CheckFileName(components.back());
      } catch (const ENameInTheWay& why) {
        throw Exception("Refusing " + entry_.Context + ": " + why.Message());
      }
      fileName_ = components.back();
    } catch (...) {
      refusal_ = std::current_exception();
    }
  }

  void Run() override {
    if (refusal_ || entry_.Folder) return;  // a folder was made with its path
    file_.emplace(*folder_, fileName_);
    entry_.Expand(*file_, ProgressHandler());
    if (entry_.UnixMode) file_->SetUnixMode(*entry_.UnixMode);
    file_->SetDateAndAttributes(entry_.FileDate, entry_.Attributes);
  }

  void Finish(const std::exception_ptr& failure) override {
    EndEntry();
    try {
      if (refusal_) std::rethrow_exception(refusal_);
      if (failure) std::rethrow_exception(failure);
      if (entry_.Folder) return;
      file_->PutInPlace();
      ++run_.done.Written;
    } catch (const EWriteError&) {
      throw;  // the disk takes no more: every entry after it would fail the same way
    } catch (const Exception& why) {
      run_.listener.EntryFailed(why.Message());
      ++run_.done.Failed;
    }
  }

 private:
  TExtractionRun& run_;
  const TExpandableEntry& entry_;        // the entry
  std::vector<std::string> paths_;       // its folded paths (TPathsInHand)
  std::optional<TOpenFolder> opened_;    // the folder its file goes in, when below the base folder
  const TOpenFolder* folder_ = nullptr;  // that folder, or the base folder
  std::string fileName_;                 // the file's name in it
  std::exception_ptr refusal_;           // why the entry cannot be written, found before it was given
  std::optional<TNewFile> file_;         // the file being written (declared after its folder)
};

// Extracts the entries, which the listener has been told the totals of, into folder; without
// folders, every file goes into folder itself under the last part of its name.
TExtraction ExtractEntries(const std::vector<TExpandableEntry>& entries, const std::string& folder, int workers,
                           bool withoutFolders, TOperationListener& listener) {
  const TOpenFolder base = TOpenFolder::Open(folder, true);
  TExtractionRun run{listener, {}, {}, {}};
  TOrderedJobs jobs(WorkerCount(workers));
  for (const TExpandableEntry& entry : entries) {
    StopIfCancelled(listener);
    // A name the rule refuses has no path: it meets nothing and is refused in its turn.
    std::vector<std::string> components = entry.Components;
    if (withoutFolders) {
      if (entry.Folder) continue;  // no folders are made
      if (components.size() > 1) components.erase(components.begin(), components.end() - 1);
    }
    std::vector<std::string> paths = TPathsInHand::PathsOf(components);
    if (run.paths.Meets(paths)) jobs.FinishAll();
    auto job = std::make_unique<TExtractJob>(run, entry, std::move(paths));
    job->OpenPath(base, components);
    if (!job->SettleFileThere()) {
      ++run.done.Kept;
      continue;
    }
    jobs.Give(std::move(job));
  }
  jobs.FinishAll();
  return run.done;
}

}  // namespace

TExtraction ExtractArchive(const std::string& archivePath, const std::string& folder, int32_t key,
                           const TEntrySelection& selection, int workers, TOperationListener& listener,
                           bool withoutFolders, int nameCodePage) {
  const std::unique_ptr<TFormatArchive> archive = TFormatArchive::Open(archivePath, nameCodePage, key);
  const std::vector<TExpandableEntry> entries = archive->SelectEntries(selection, listener);
  const TExtraction done = ExtractEntries(entries, folder, workers, withoutFolders, listener);
  archive->RaiseDamage();  // what came before damage of the archive is written
  return done;
}

std::string ExtractionSummary(const TExtraction& done) {
  std::string text = "Extracted " + std::to_string(done.Written) + (done.Written == 1 ? " file" : " files");
  if (done.Failed > 0)
    text += "; " + std::to_string(done.Failed) + (done.Failed == 1 ? " entry" : " entries") + " failed";
  return text;
}

}  // namespace cli
