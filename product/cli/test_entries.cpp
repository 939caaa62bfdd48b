// Testing: each entry expanded into a counting stream that keeps nothing, by workers side by side
// (ordered_jobs.h); the calling thread tells the listener of the entries and their failures in the
// archive's order.
#include "product/cli/test_entries.h"

#include "product/cli/console_text.h"
#include "product/cli/entry_job.h"
#include "product/cli/output_streams.h"
#include "rtl/exception.h"

namespace cli {

using namespace rtl;

namespace {

// One entry: a worker expands it into nowhere; Finish counts it and tells its failure.
class TTestJob : public TEntryJob {
 public:
  // entry must outlive the job.
  TTestJob(TOperationListener& listener, TTestOutcome& outcome, const TExpandableEntry& entry)
      : TEntryJob(listener, {entry.NativeName, entry.StoredBytes}), outcome_(outcome), entry_(entry) {}

  void Run() override {
    if (!entry_.Refusal.empty()) throw Exception("Refusing " + entry_.Context + ": " + entry_.Refusal);
    TCountingStream nowhere;
    entry_.Expand(nowhere, ProgressHandler());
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
  TTestOutcome& outcome_;          // the test's findings
  const TExpandableEntry& entry_;  // the entry
};

// Tests the entries, which the listener has been told the totals of.
TTestOutcome TestEntries(const std::vector<TExpandableEntry>& entries, int workers, TOperationListener& listener) {
  TTestOutcome outcome;
  TOrderedJobs jobs(WorkerCount(workers));
  for (const TExpandableEntry& entry : entries) {
    StopIfCancelled(listener);
    jobs.Give(std::make_unique<TTestJob>(listener, outcome, entry));
  }
  jobs.FinishAll();
  return outcome;
}

}  // namespace

TTestOutcome TestArchive(const std::string& archivePath, int32_t key, const TEntrySelection& selection, int workers,
                         TOperationListener& listener, int nameCodePage) {
  const std::unique_ptr<TFormatArchive> archive = TFormatArchive::Open(archivePath, nameCodePage, key);
  const TTestOutcome outcome = TestEntries(archive->SelectEntries(selection, listener), workers, listener);
  archive->RaiseDamage();  // the entries before damage of the archive are reported
  return outcome;
}

std::string TestSummary(const TTestOutcome& outcome) {
  const std::string entries = std::to_string(outcome.Tested) + (outcome.Tested == 1 ? " entry" : " entries");
  return outcome.Failed == 0 ? "All " + entries + " OK" : std::to_string(outcome.Failed) + " of " + entries + " failed";
}

}  // namespace cli
