// TJobProgress: how far a job of the window has got, shared between the worker thread that does
// the job and the progress window that shows it.
//
// The worker reports through the command line's progress observer: the entry it begins and how
// much of the entry's stored data its codec has read. From the bytes each entry of the job reads
// (the plan) it works out the percentage of the whole job, and tells the progress window that
// something changed (one message posted at a time; the window takes the news with Snapshot).
// Cancel asks the job to stop: the worker's next report raises EJobCancelled, which unwinds the
// library's work, so the library's clean-up leaves no half-written file.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <string>

#include "product/cli/progress_line.h"

// Posted to the progress window: the progress changed (kJobProgressChanged), the job ended
// (kJobFinished).
inline constexpr UINT kJobProgressChanged = WM_APP + 20;
inline constexpr UINT kJobFinished = WM_APP + 21;

// The user cancelled the job. It is no Exception of the library's, so that no handler of the
// library that reports an entry's failure and goes on to the next entry takes it for one.
class EJobCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "Операция прервана"; }
};

// The bytes each entry of a job reads, by the name the library reports the entry with.
using TJobPlan = std::map<std::string, int64_t>;

class TJobProgress : public TProgressObserver {
 public:
  // What the progress window shows.
  struct TSnapshot {
    std::string Entry;  // the entry worked on, "" before the first
    int Percent = 0;    // of the whole job, 0..100
  };

  // notify is the window told of every change.
  explicit TJobProgress(HWND notify) : notify_(notify) {}

  // --- The worker's side ---
  // The bytes each entry of the job (or of its next step) will read; the count starts again.
  void SetPlan(TJobPlan plan);
  void EntryBegun(const std::string& label) override;
  void EntryProgress(int32_t& percent) override;

  // --- The window's side ---
  TSnapshot Snapshot();
  void Cancel() { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }

 private:
  void Changed();
  void ThrowIfCancelled() const;

  HWND notify_;                      // the progress window
  std::mutex mutex_;                 // guards the fields below
  TJobPlan plan_;                    // bytes per entry
  int64_t total_ = 0;                // bytes of the whole job
  int64_t done_ = 0;                 // bytes of the entries finished
  int64_t current_ = 0;              // bytes of the entry worked on
  TSnapshot shown_;                  // what the window is to show
  std::atomic<bool> notified_{false};   // a change message is on its way
  std::atomic<bool> cancelled_{false};  // the user asked the job to stop
};
