// TJobProgress: the window's listener of an operation (operation_listener.h), shared between the
// worker thread that runs the operation and the progress window that shows it.
//
// The operation tells it the totals, then each entry it starts with the entry's bytes, and how
// much of the entry its codec has read: from these it works out the percentage of the whole job,
// and tells the progress window that something changed (one message posted at a time; the window
// takes the news with Snapshot). It keeps the failures and warnings the operation tells, for the
// window to show once the job has ended, and counts the entries done. Cancel makes it answer that
// the operation is cancelled: the operation stops at its next entry or codec report and raises
// EOperationCancelled, having removed what it had not finished.
//
// The operation's questions (whether to replace a file that is there) are the window's: the
// worker posts kJobQuestion to the progress window and waits; the window, on its own thread, takes
// the question (Question), asks the user and hands the answer back (Answer). A cancel while the
// worker waits ends the wait with the answer Quit.
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "product/cli/operation_listener.h"

namespace window {

// Posted to the progress window: the progress changed (kJobProgressChanged), the job ended
// (kJobFinished).
inline constexpr UINT kJobProgressChanged = WM_APP + 20;
inline constexpr UINT kJobFinished = WM_APP + 21;
// Posted to the progress window: the operation asks a question (Question) and waits for Answer.
inline constexpr UINT kJobQuestion = WM_APP + 22;
// What a warning's report begins with (Reports), telling it from a failure.
inline constexpr char kWarningPrefix[] = "warning: ";

class TJobProgress : public cli::TOperationListener {
 public:
  // What the progress window shows.
  struct TSnapshot {
    std::string Entry;  // the entry worked on, "" before the first
    int Percent = 0;    // of the whole job, 0..100
  };

  // notify is the window told of every change.
  explicit TJobProgress(HWND notify) : notify_(notify) {}

  // --- The operation's side (the worker thread) ---
  // The totals of the operation (or of its next step): the count starts again.
  void TotalsKnown(const cli::TOperationTotals& totals) override;
  void EntryStarted(const cli::TEntryFacts& entry) override;
  void EntryProgress(int32_t percent) override;
  void EntryFinished(const cli::TEntryFacts& entry) override;
  void EntryFailed(const std::string& message) override;
  // Kept as kWarningPrefix and the message.
  void Warning(const std::string& message) override;
  bool Cancelled() override { return cancelled_; }
  // Asks the window (see above); Quit once cancelled.
  cli::TReplaceAnswer ReplaceWanted(const cli::TReplaceQuestion& question) override;

  // --- The window's side ---
  TSnapshot Snapshot();
  void Cancel();
  // The question the worker waits on, if any; its answer.
  std::optional<cli::TReplaceQuestion> Question();
  void Answer(cli::TReplaceAnswer answer);
  // The entries finished without a failure since the last totals (files written, entries tested
  // or packed).
  int64_t Done() const { return finished_ - failed_; }
  // The failures and warnings told, in order; read once the job has ended.
  const std::vector<std::string>& Reports() const { return reports_; }

 private:
  void Changed();

  HWND notify_;                      // the progress window
  std::mutex mutex_;                 // guards total_, done_, current_ and shown_
  int64_t total_ = 0;                // bytes of the whole job
  int64_t done_ = 0;                 // bytes of the entries finished
  int64_t current_ = 0;              // bytes of the entry worked on
  TSnapshot shown_;                  // what the window is to show
  std::vector<std::string> reports_;    // failures and warnings, written by the worker alone
  std::atomic<int64_t> finished_{0};    // entries finished, failed ones included
  std::atomic<int64_t> failed_{0};      // entries that failed
  std::condition_variable answered_;    // an answer came, or the job was cancelled
  std::optional<cli::TReplaceQuestion> question_;  // the question waiting for the window (guarded by mutex_)
  std::optional<cli::TReplaceAnswer> answer_;      // the window's answer to it (guarded by mutex_)
  std::atomic<bool> notified_{false};   // a change message is on its way
  std::atomic<bool> cancelled_{false};  // the user asked the job to stop
};

}  // namespace window
