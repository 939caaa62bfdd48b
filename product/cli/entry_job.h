// TEntryJob: an ordered job (ordered_jobs.h) on one entry, told to the operation's listener
// (operation_listener.h) while the calling thread waits for it: started, how far it got, finished.
// The calling thread also asks the listener whether to cancel, and turns a yes into the cancel of
// the entry's run.
#pragma once

#include <string>

#include "product/cli/operation_listener.h"
#include "product/cli/ordered_jobs.h"

namespace cli {

class TEntryJob : public TOrderedJob {
 public:
  // entry: the entry's name as native text and its bytes. listener must outlive the job.
  TEntryJob(TOperationListener& listener, TEntryFacts entry)
      : TOrderedJob(listener.FollowsProgress()), listener_(listener), entry_(std::move(entry)) {}

  // Starts the entry once, then tells each new percentage; a listener that has cancelled cancels
  // the entry's run, as it would cancel the codec run on a single thread.
  void WhileWaited() override {
    if (!begun_) {
      listener_.EntryStarted(entry_);
      begun_ = true;
    }
    const int32_t percent = Percent();
    if (percent >= 0 && percent != shown_) {
      shown_ = percent;
      listener_.EntryProgress(percent);
    }
    if (listener_.Cancelled()) CancelRun();
  }

 protected:
  // The first thing a Finish does: tells how far the entry got and that it is over, so that a
  // failure is told after it. Raises EOperationCancelled, the entry left unfinished, when the
  // listener has cancelled.
  void EndEntry() {
    WhileWaited();
    StopIfCancelled(listener_);
    listener_.EntryFinished(entry_);
  }

  TOperationListener& listener_;  // told of the entry
  TEntryFacts entry_;             // the entry's name (native text) and bytes

 private:
  bool begun_ = false;   // the entry was started
  int32_t shown_ = -1;   // the percentage last told, -1 before the first
};

}  // namespace cli
