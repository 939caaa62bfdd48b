// Testing: each entry expanded into a counting stream that keeps nothing, by workers side by side
// (ordered_jobs.h); the calling thread reports the failures in the archive's order.
#include "product/cli/test_entries.h"

#include "product/cli/console_text.h"
#include "product/cli/entry_job.h"
#include "product/cli/failure_report.h"
#include "product/cli/output_streams.h"
#include "rtl/exception.h"

namespace {

// One entry: a worker expands it into nowhere; Finish counts it and reports its failure.
class TTestJob : public TEntryJob {
 public:
  TTestJob(const TArchiveReader& reader, TProgressLine& progress, TTestOutcome& outcome, const EntryRecord& record,
           const std::string& name, int64_t dataOffset)
      : TEntryJob(progress, ArchiveToNative(name)),
        reader_(reader),
        outcome_(outcome),
        record_(record),
        name_(name),
        dataOffset_(dataOffset) {}

  void Run() override {
    TCountingStream nowhere;
    reader_.ExpandAt(record_, name_, dataOffset_, nowhere, ProgressHandler());
  }

  void Finish(const std::exception_ptr& failure) override {
    EndProgress();
    ++outcome_.Tested;
    if (!failure) return;
    try {
      std::rethrow_exception(failure);
    } catch (const Exception& why) {
      ReportFailure(why.Message());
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

TTestOutcome TestArchive(const std::string& archivePath, int32_t key, bool quiet, const TEntrySelection& selection,
                         int workers) {
  TProgressLine progress(!quiet && IsTerminal(stderr));
  TArchiveReader reader(archivePath, key, {});
  TTestOutcome outcome;
  TOrderedJobs jobs(WorkerCount(workers));
  try {
    reader.ForEachEntry([&](const EntryRecord& record, const std::string& name) {
      if (!selection.Includes(name)) return;
      jobs.Give(std::make_unique<TTestJob>(reader, progress, outcome, record, name, reader.Source().Position()));
    });
  } catch (...) {
    jobs.FinishAll();  // the entries before damage of the archive are reported, as ever
    throw;
  }
  jobs.FinishAll();
  reader.CheckTotal();
  return outcome;
}

std::string TestSummary(const TTestOutcome& outcome) {
  const std::string entries = std::to_string(outcome.Tested) + (outcome.Tested == 1 ? " entry" : " entries");
  return outcome.Failed == 0 ? "All " + entries + " OK" : std::to_string(outcome.Failed) + " of " + entries + " failed";
}
