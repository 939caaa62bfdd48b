// TEntryJob: an ordered job (ordered_jobs.h) on one entry, shown under the entry's name on the
// progress line (or to the program's progress observer) while the calling thread waits for it.
#pragma once

#include <string>

#include "product/cli/ordered_jobs.h"
#include "product/cli/progress_line.h"

class TEntryJob : public TOrderedJob {
 public:
  // label: the entry's name as native text. progress must outlive the job.
  TEntryJob(TProgressLine& progress, std::string label)
      : TOrderedJob(progress.Watched()), progress_(progress), label_(std::move(label)), show_(progress.Handler()) {}

  // Begins the entry on the line once, then shows each new percentage. An observer that answers
  // -1 cancels the entry's run, as it would cancel the codec run on a single thread.
  void WhileWaited() override {
    if (!begun_) {
      progress_.Begin(label_);
      begun_ = true;
    }
    int32_t percent = Percent();
    if (percent < 0 || percent == shown_ || !show_) return;
    shown_ = percent;
    show_(percent);
    if (percent == -1) CancelRun();
  }

 protected:
  // Shows how far the entry got and erases the line: the first thing a Finish does, so that a
  // message comes on a line of its own.
  void EndProgress() {
    WhileWaited();
    progress_.End();
  }

  TProgressLine& progress_;  // the line the entry is shown on
  std::string label_;        // the entry's name, native text

 private:
  TShowProgressEvent show_;  // the line's (or the observer's) progress handler; empty when unwatched
  bool begun_ = false;       // the entry was begun on the line
  int32_t shown_ = -1;       // the percentage last shown, -1 before the first
};
