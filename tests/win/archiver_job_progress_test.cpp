// The progress of a window job: the share of the whole job worked out from the bytes each entry
// reads, one message to the progress window at a time, and Cancel stopping the work at its next
// report with an error that the library does not take for an entry's failure.
#include <windows.h>

#include <gtest/gtest.h>

#include "product/vellamix/window/job_progress.h"
#include "rtl/exception.h"
#include "win/unique_handle.h"

namespace {

// A window that only collects the messages posted to it.
class MessageSink {
 public:
  MessageSink() : window_(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}
  HWND Handle() const { return window_.Get(); }
  // The progress messages waiting, taken from the queue.
  int TakeChanges() {
    int count = 0;
    MSG message;
    while (PeekMessageA(&message, window_.Get(), kJobProgressChanged, kJobProgressChanged, PM_REMOVE)) ++count;
    return count;
  }

 private:
  TWindowHandle window_;  // the message-only window
};

TEST(JobProgress, ThePercentageIsTheShareOfTheWholeJobsBytes) {
  MessageSink sink;
  TJobProgress progress(sink.Handle());
  progress.SetPlan({{"\\a", 100}, {"\\b", 300}});
  progress.EntryBegun("\\a");
  EXPECT_EQ(progress.Snapshot().Percent, 0);
  EXPECT_EQ(progress.Snapshot().Entry, "\\a");
  int32_t half = 50;
  progress.EntryProgress(half);
  EXPECT_EQ(progress.Snapshot().Percent, 12);  // 50 of 400 bytes
  progress.EntryBegun("\\b");
  EXPECT_EQ(progress.Snapshot().Percent, 25);
  int32_t all = 100;
  progress.EntryProgress(all);
  EXPECT_EQ(progress.Snapshot().Percent, 100);
  // An entry the plan does not know counts for nothing; a report beyond 100 % is taken as 100 %.
  progress.EntryBegun("\\c");
  int32_t beyond = 250;
  progress.EntryProgress(beyond);
  EXPECT_EQ(progress.Snapshot().Percent, 100);
}

TEST(JobProgress, TheWindowIsToldOnceUntilItHasTakenTheNews) {
  MessageSink sink;
  TJobProgress progress(sink.Handle());
  progress.SetPlan({{"\\a", 1000}});
  progress.EntryBegun("\\a");
  for (int32_t percent = 1; percent <= 10; ++percent) progress.EntryProgress(percent);
  EXPECT_EQ(sink.TakeChanges(), 1);
  EXPECT_EQ(progress.Snapshot().Percent, 10);
  int32_t more = 20;
  progress.EntryProgress(more);
  EXPECT_EQ(sink.TakeChanges(), 1);
}

TEST(JobProgress, CancelStopsTheWorkAtItsNextReportWithAnErrorOfItsOwn) {
  MessageSink sink;
  TJobProgress progress(sink.Handle());
  progress.EntryBegun("\\a");
  progress.Cancel();
  int32_t percent = 10;
  EXPECT_THROW(progress.EntryProgress(percent), EJobCancelled);
  EXPECT_THROW(progress.EntryBegun("\\b"), EJobCancelled);
  // The library reports an entry's Exception and goes on; the cancellation is none.
  bool takenForAnEntrysFailure = false;
  try {
    try {
      progress.EntryBegun("\\c");
    } catch (const Exception&) {
      takenForAnEntrysFailure = true;
    }
  } catch (const EJobCancelled&) {
  }
  EXPECT_FALSE(takenForAnEntrysFailure);
}

}  // namespace
