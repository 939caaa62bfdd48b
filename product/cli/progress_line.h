// The progress line: while a long entry is packed, tested or expanded, one line on standard error
// shows the entry's name and how far the codec has got, rewritten in place; it is erased when the
// entry is done. It is shown only on a terminal and only when not silenced.
//
// A program that shows progress otherwise (a window) installs a progress observer: while one is
// installed, every progress line reports to it instead, silenced or not.
//
// One thread reports: when workers pack or expand entries side by side, the calling thread shows
// the entry it waits for (entry_job.h), so that an observer is never called from two threads.
#pragma once

#include <string>

#include "codecs/common/progress_event.h"

// Receives the progress of the entries a verb works on, on the thread that does the work.
class TProgressObserver {
 public:
  virtual ~TProgressObserver() = default;
  // Work on the entry called label (native text) begins.
  virtual void EntryBegun(const std::string& label) = 0;
  // The codec has read percent of the entry's stored data; leaving -1 cancels the codec run.
  virtual void EntryProgress(int32_t& percent) = 0;
};

// Installs the program's observer; null restores the progress lines.
void SetProgressObserver(TProgressObserver* observer);

class TProgressLine {
 public:
  explicit TProgressLine(bool enabled) : enabled_(enabled) {}
  TProgressLine(const TProgressLine&) = delete;
  TProgressLine& operator=(const TProgressLine&) = delete;
  ~TProgressLine() { End(); }

  // Starts showing progress for the entry called label (native text).
  void Begin(const std::string& label);
  // Erases the line.
  void End();
  // The handler to give the component's OnShowProgress; empty when the line is disabled.
  TShowProgressEvent Handler();
  // True when progress is shown somewhere: on the line, or to an observer.
  bool Watched() const;

 private:
  void Show(int32_t percent);

  bool enabled_;          // a terminal is there and the user did not silence the line
  std::string label_;     // the entry being worked on
  int32_t shown_ = -1;    // the percentage on screen, -1 when the line is blank
  size_t width_ = 0;      // characters on screen, to be blanked by End
};
