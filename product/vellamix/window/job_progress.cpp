// See job_progress.h.
#include "product/vellamix/window/job_progress.h"

#include <algorithm>

#include "product/vellamix/window/failure_text.h"

using namespace cli;

namespace window {

namespace {
// Progress is shown in percent.
constexpr int kWhole = 100;
}

void TJobProgress::TotalsKnown(const TOperationTotals& totals) {
  std::lock_guard<std::mutex> lock(mutex_);
  total_ = totals.Bytes;
  // A new run starts from zero, with nothing done and no current entry.
  done_ = current_ = 0;
  finished_ = failed_ = 0;
  shown_.Percent = 0;
}

void TJobProgress::EntryStarted(const TEntryFacts& entry) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The previous entry counts as done only when the next one starts. For example, with a total
    // of 1000 and entries of 400 and 600, the second start shows 40%.
    done_ += current_;
    current_ = entry.Bytes;
    shown_.Entry = RaisedText(entry.Name);
    if (total_ > 0) shown_.Percent = static_cast<int>(std::min<int64_t>(done_ * kWhole / total_, kWhole));
  }
  Changed();
}

void TJobProgress::EntryProgress(int32_t percent) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (total_ > 0) {
      // Continuing the example, 50% of the 600-byte entry gives 400 + 300 = 700, so 70%. The clamp
      // and the min keep the result between 0 and 100, and a zero total leaves the percent
      // unchanged.
      const int64_t done = done_ + current_ * std::clamp(percent, 0, kWhole) / kWhole;
      shown_.Percent = static_cast<int>(std::min<int64_t>(done * kWhole / total_, kWhole));
    }
  }
  Changed();
}

void TJobProgress::EntryFinished(const TEntryFacts&) { ++finished_; }

void TJobProgress::EntryFailed(const std::string& message) {
  ++failed_;
  reports_.push_back(RaisedText(message));
}

// Blocks the operation's thread until the window calls Answer or Cancel. The answer is reset
// before posting so that an earlier reply is not reused; a cancel returns Quit.
TReplaceAnswer TJobProgress::ReplaceWanted(const TReplaceQuestion& question) {
  std::unique_lock<std::mutex> lock(mutex_);
  question_ = question;
  question_->Path = RaisedText(question.Path);
  answer_.reset();
  PostMessageW(notify_, kJobQuestion, 0, 0);
  answered_.wait(lock, [&] { return answer_.has_value() || cancelled_; });
  question_.reset();
  if (cancelled_) return TReplaceAnswer::Quit;
  return *answer_;
}

void TJobProgress::Cancel() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
  }
  answered_.notify_all();
}

std::optional<TReplaceQuestion> TJobProgress::Question() {
  std::lock_guard<std::mutex> lock(mutex_);
  return question_;
}

void TJobProgress::Answer(TReplaceAnswer answer) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = answer;
  }
  answered_.notify_all();
}

void TJobProgress::Warning(const std::string& message) { reports_.push_back(kWarningPrefix + RaisedText(message)); }

TJobProgress::TSnapshot TJobProgress::Snapshot() {
  // Cleared first so that any change after this read posts a fresh notice.
  notified_ = false;
  std::lock_guard<std::mutex> lock(mutex_);
  return shown_;
}

void TJobProgress::Changed() {
  // Without a window to tell nothing is posted: a message to no window would land in the queue of
  // the thread, for whatever loop reads it next.
  if (notify_ != nullptr && !notified_.exchange(true)) PostMessageW(notify_, kJobProgressChanged, 0, 0);
}

}  // namespace window
