// The progress window of a job whose worker reports all the time (a job of very many small
// entries): the window takes the news at most once per refresh of its display, so that its queue
// never stays full of progress messages and the user's input and its timers still come through;
// a Cancel pressed from the window's own thread's lowest-priority message (a timer, which Windows
// delivers after input) stops the job while the worker is still reporting.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "archive/crc32.h"
#include "product/vellamix/window/archive_form_ids.h"
#include "product/vellamix/window/archive_job.h"
#include "product/vellamix/window/job_progress.h"

using namespace cli;
using namespace archive;
using namespace window;

namespace {

// How long the progress window waits after a change before it shows it (milliseconds), and how
// many of the test's timer ticks pass before it presses Cancel.
constexpr ULONGLONG kRefreshDelay = 100;
constexpr int kTicksBeforeCancel = 10;
constexpr UINT kTickInterval = 20;
// The worker reports until cancelled, or until this long has passed: then the cancel never came.
constexpr ULONGLONG kGiveUp = 30000;
// The bytes each small entry of the job checks, as extracting a small file does.
constexpr size_t kEntryBytes = 4096;

// What the hook and the timer of the window's thread see.
struct TQueueWatch {
  int64_t taken = 0;     // progress messages taken from the queue
  ULONGLONG lastTaken = 0;               // when the last one was taken (GetTickCount64)
  ULONGLONG shortestGap = ~0ull;         // the shortest time between two taken one after the other
  int ticks = 0;         // timer ticks dispatched
  bool pressed = false;  // Cancel was pressed
};
TQueueWatch watch;

LRESULT CALLBACK CountTaken(int code, WPARAM removed, LPARAM message) {
  if (code == HC_ACTION && removed == PM_REMOVE && reinterpret_cast<const MSG*>(message)->message == kJobProgressChanged) {
    const ULONGLONG now = GetTickCount64();
    if (watch.taken++ > 0) watch.shortestGap = std::min(watch.shortestGap, now - watch.lastTaken);
    watch.lastTaken = now;
  }
  return CallNextHookEx(nullptr, code, removed, message);
}

// Presses the progress window's Cancel, as the user's click does, once enough ticks came.
VOID CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (++watch.ticks < kTicksBeforeCancel || watch.pressed) return;
  HWND form = FindWindowA("TProgressForm", nullptr);
  if (form == nullptr) return;
  watch.pressed = true;
  SendMessageA(GetDlgItem(form, idProgressCancel), BM_CLICK, 0, 0);
}

// Removes the hook and the timer with the test.
class TWatchedThread {
 public:
  TWatchedThread()
      : hook_(SetWindowsHookExA(WH_GETMESSAGE, CountTaken, nullptr, GetCurrentThreadId())),
        timer_(SetTimer(nullptr, 0, kTickInterval, Tick)) {
    watch = {};
  }
  ~TWatchedThread() {
    KillTimer(nullptr, timer_);
    UnhookWindowsHookEx(hook_);
  }
  bool Ready() const { return hook_ != nullptr && timer_ != 0; }

 private:
  HHOOK hook_;      // counts the progress messages taken
  UINT_PTR timer_;  // the test's ticks
};

TEST(ProgressWindow, AWorkerThatReportsAllTheTimeNeitherFloodsTheQueueNorHoldsOffCancel) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    TWatchedThread thread;
    ASSERT_TRUE(thread.Ready());
    int64_t reported = 0;
    const std::string data(kEntryBytes, 'x');
    TCrc32 checksum;
    const auto work = [&](TJobProgress& progress) {
      progress.TotalsKnown({1000000, 1000000});
      const ULONGLONG end = GetTickCount64() + kGiveUp;
      while (GetTickCount64() < end) {
        StopIfCancelled(progress);
        progress.EntryStarted({"\\файл" + std::to_string(reported), 1});
        checksum.Add(data.data(), data.size());  // the entry's work, done without the listener's lock
        progress.EntryProgress(50);
        progress.EntryFinished({"\\файл" + std::to_string(reported), 1});
        ++reported;
      }
    };
    const ULONGLONG start = GetTickCount64();
    bool cancelled = false;
    try {
      RunJob(nullptr, "Распаковка архива «Много.vma»", work);
    } catch (const EJobCancelled& stopped) {
      cancelled = true;
      EXPECT_EQ(stopped.Done, reported) << "the count of entries done";
    }
    const ULONGLONG elapsed = GetTickCount64() - start;
    // Shown, not judged: timings belong to the benchmark.
    std::printf("Stopped after %llu ms: %lld entries reported, %lld progress messages taken\n",
                static_cast<unsigned long long>(elapsed), static_cast<long long>(reported),
                static_cast<long long>(watch.taken));
    EXPECT_TRUE(cancelled) << "Cancel did not stop the job; the worker gave up after " << elapsed << " ms, "
                           << watch.taken << " progress messages taken";
    EXPECT_TRUE(watch.pressed);
    EXPECT_GT(reported, 0);
    // At most one message per refresh: the next is taken no sooner than the refresh delay after
    // the last (a timer never fires early; half the delay leaves room for the clock's steps).
    // Shown at once, they follow each other as fast as the window can show them.
    EXPECT_LE(watch.taken, static_cast<int64_t>(elapsed / kRefreshDelay + 2))
        << "progress messages taken in " << elapsed << " ms while " << reported << " entries were reported";
    if (watch.taken > 1) EXPECT_GE(watch.shortestGap, kRefreshDelay / 2) << "ms between two progress messages";
  }
}

}  // namespace
