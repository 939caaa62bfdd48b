// Testing: each entry expanded into a counting stream that keeps nothing, by workers side by side
// (ordered_jobs.h); the calling thread tells the listener of the entries and their failures in the
// archive's order.
#include "product/cli/test_entries.h"

#include "product/cli/console_text.h"
#include "product/cli/entry_job.h"
#include "product/cli/output_streams.h"
#include "product/cli/selected_entries.h"
#include "rtl/exception.h"

namespace {

// One entry: a worker expands it into nowhere; Finish counts it and tells its failure.
class TTestJob : public TEntryJob {
 public:
  TTestJob(const TArchiveReader& reader, TOperationListener& listener, TTestOutcome& outcome,
           const TSelectedEntry& entry)
      : TEntryJob(listener, {ArchiveToNative(entry.Name), entry.Record.CompressedSize}),
        reader_(reader),
        outcome_(outcome),
        record_(entry.Record),
        name_(entry.Name),
        dataOffset_(entry.DataOffset) {}

  void Run() override {
    TCountingStream nowhere;
    reader_.ExpandAt(record_, name_, dataOffset_, nowhere, ProgressHandler());
  }

  void Finish(const std::exception_ptr& failure) override {
    EndEntry();
    ++outcome_.Tested;
    if (!failure) return;
    try {
      std::rethrow_exception(failure);
    } catch (const Exception& why) {
      listener_.EntryFailed(why.Message());
      ++outcome_.Failed;
    }
  }

 private:
  const TArchiveReader& reader_;  // the archive
  TTestOutcome& outcome_;         // the test's findings
  EntryRecord record_;            // the entry's record
  std::string name_;              // its name, Windows-1251
  int64_t dataOffset_;            // where its stored data starts
};

}  // namespace

TTestOutcome TestArchive(const std::string& archivePath, int32_t key, const TEntrySelection& selection, int workers,
                         TOperationListener& listener) {
  TArchiveReader reader(archivePath, key, {});
  const TSelectedEntries selected = SelectEntries(reader, selection, listener);
  TTestOutcome outcome;
  TOrderedJobs jobs(WorkerCount(workers));
  for (const TSelectedEntry& entry : selected.Entries) {
    StopIfCancelled(listener);
    jobs.Give(std::make_unique<TTestJob>(reader, listener, outcome, entry));
  }
  jobs.FinishAll();
  selected.RaiseDamage();  // the entries before damage of the archive are reported
  reader.CheckTotal();
  return outcome;
}

std::string TestSummary(const TTestOutcome& outcome) {
  const std::string entries = std::to_string(outcome.Tested) + (outcome.Tested == 1 ? " entry" : " entries");
  return outcome.Failed == 0 ? "All " + entries + " OK" : std::to_string(outcome.Failed) + " of " + entries + " failed";
}
