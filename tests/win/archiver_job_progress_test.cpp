// The progress of a window job, the listener of its operations: the share of the whole job worked
// out from the totals and the bytes each entry reads, one message to the progress window at a
// time, the failures and warnings kept for the window, and Cancel making the listener answer that
// the work is cancelled, which stops an operation with an error that the library does not take
// for an entry's failure; the operation's question handed to the window's thread and its answer
// handed back, a cancel ending the wait; and the count of the entries done.
#include <windows.h>

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "product/cli/operation_listener.h"
#include "product/vellamix/window/job_progress.h"
#include "rtl/exception.h"
#include "win/unique_handle.h"

using namespace cli;
using namespace win;
using namespace rtl;
using namespace window;

namespace {

// A window that only collects the messages posted to it.
class MessageSink {
 public:
  MessageSink() : window_(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}
  HWND Handle() const { return window_.Get(); }
  // Waits for the question message (up to five seconds); true when it came.
  bool WaitQuestion() {
    const ULONGLONG end = GetTickCount64() + 5000;
    MSG message;
    while (GetTickCount64() < end) {
      if (PeekMessageA(&message, window_.Get(), kJobQuestion, kJobQuestion, PM_REMOVE)) return true;
      Sleep(5);
    }
    return false;
  }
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
  progress.TotalsKnown({2, 400});
  progress.EntryStarted({"\\a", 100});
  EXPECT_EQ(progress.Snapshot().Percent, 0);
  EXPECT_EQ(progress.Snapshot().Entry, "\\a");
  progress.EntryProgress(50);
  EXPECT_EQ(progress.Snapshot().Percent, 12);  // 50 of 400 bytes
  progress.EntryStarted({"\\b", 300});
  EXPECT_EQ(progress.Snapshot().Percent, 25);
  progress.EntryProgress(100);
  EXPECT_EQ(progress.Snapshot().Percent, 100);
  // An entry of no bytes counts for nothing; a report beyond 100 % is taken as 100 %.
  progress.EntryStarted({"\\c", 0});
  progress.EntryProgress(250);
  EXPECT_EQ(progress.Snapshot().Percent, 100);
  // New totals (the job's next step) start the count again.
  progress.TotalsKnown({1, 10});
  EXPECT_EQ(progress.Snapshot().Percent, 0);
  progress.EntryStarted({"\\d", 10});
  progress.EntryProgress(50);
  EXPECT_EQ(progress.Snapshot().Percent, 50);
}

TEST(JobProgress, TheWindowIsToldOnceUntilItHasTakenTheNews) {
  MessageSink sink;
  TJobProgress progress(sink.Handle());
  progress.TotalsKnown({1, 1000});
  progress.EntryStarted({"\\a", 1000});
  for (int32_t percent = 1; percent <= 10; ++percent) progress.EntryProgress(percent);
  EXPECT_EQ(sink.TakeChanges(), 1);
  EXPECT_EQ(progress.Snapshot().Percent, 10);
  progress.EntryProgress(20);
  EXPECT_EQ(sink.TakeChanges(), 1);
}

TEST(JobProgress, KeepsTheFailuresAndWarningsInTheirOrder) {
  MessageSink sink;
  TJobProgress progress(sink.Handle());
  progress.EntryFailed("Entry \"\\a\" of \"t.vma\": damaged");
  progress.Warning("skipped \"pipe\": it is a pipe");
  EXPECT_EQ(progress.Reports(),
            (std::vector<std::string>{"Entry \"\\a\" of \"t.vma\": damaged", "warning: skipped \"pipe\": it is a pipe"}));
}

TEST(JobProgress, CancelIsTheListenersAnswerAndStopsTheWorkWithAnErrorOfItsOwn) {
  MessageSink sink;
  TJobProgress progress(sink.Handle());
  progress.EntryStarted({"\\a", 10});
  EXPECT_FALSE(progress.Cancelled());
  progress.Cancel();
  EXPECT_TRUE(progress.Cancelled());
  // The codec's progress handler answers the codec's cancel; nothing is thrown through the codec.
  int32_t percent = 10;
  EXPECT_NO_THROW(ListenerProgress(progress)(percent));
  EXPECT_EQ(percent, -1);
  EXPECT_THROW(StopIfCancelled(progress), EOperationCancelled);
  // The library reports an entry's Exception and goes on; the cancellation is none.
  bool takenForAnEntrysFailure = false;
  try {
    try {
      StopIfCancelled(progress);
    } catch (const Exception&) {
      takenForAnEntrysFailure = true;
    }
  } catch (const EOperationCancelled&) {
  }
  EXPECT_FALSE(takenForAnEntrysFailure);
}

TEST(JobProgress, TheOperationsQuestionIsAnsweredOnTheWindowsThreadAndACancelEndsTheWait) {
  const TReplaceQuestion question{"C:\\out\\a.txt", 7, 100, true, 9, 200};
  const TReplaceAnswer answers[] = {TReplaceAnswer::Replace, TReplaceAnswer::KeepAll, TReplaceAnswer::Rename,
                                    TReplaceAnswer::Quit};
  for (TReplaceAnswer answer : answers) {
    MessageSink sink;
    TJobProgress progress(sink.Handle());
    EXPECT_FALSE(progress.Question().has_value());
    auto asked = std::async(std::launch::async, [&] { return progress.ReplaceWanted(question); });
    ASSERT_TRUE(sink.WaitQuestion()) << "the window was not told";
    const std::optional<TReplaceQuestion> waiting = progress.Question();
    ASSERT_TRUE(waiting.has_value());
    EXPECT_EQ(waiting->Path, question.Path);
    EXPECT_EQ(waiting->ExistingSize, 7);
    EXPECT_TRUE(waiting->ExistingReadOnly);
    EXPECT_EQ(waiting->NewDate, 200);
    EXPECT_EQ(asked.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout) << "did not wait";
    progress.Answer(answer);
    EXPECT_EQ(asked.get(), answer);
    EXPECT_FALSE(progress.Question().has_value());
  }
  // Cancelled while waiting: the answer is Quit, and no answer is waited for again.
  MessageSink sink;
  TJobProgress progress(sink.Handle());
  auto asked = std::async(std::launch::async, [&] { return progress.ReplaceWanted(question); });
  ASSERT_TRUE(sink.WaitQuestion());
  progress.Cancel();
  EXPECT_EQ(asked.get(), TReplaceAnswer::Quit);
  EXPECT_EQ(progress.ReplaceWanted(question), TReplaceAnswer::Quit);
}

TEST(JobProgress, CountsTheEntriesDoneSinceTheLastTotals) {
  MessageSink sink;
  TJobProgress progress(sink.Handle());
  progress.TotalsKnown({1, 10});
  progress.EntryFinished({"\\key", 10});  // a step before the operation's own
  progress.TotalsKnown({3, 30});
  EXPECT_EQ(progress.Done(), 0);
  progress.EntryFinished({"\\a", 10});
  progress.EntryFinished({"\\b", 10});
  progress.EntryFailed("Entry \"\\b\" of \"t.vma\": damaged");
  progress.EntryFinished({"\\c", 10});
  EXPECT_EQ(progress.Done(), 2);
}

}  // namespace
