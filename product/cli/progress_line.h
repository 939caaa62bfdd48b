// The progress line: while a long entry is packed, tested or expanded, one line on standard error
// shows the entry's name and how far the codec has got, rewritten in place; it is erased when the
// entry is done. It is shown only on a terminal and only when not silenced. The console listener
// (console_listener.h) draws it, on the thread that called the operation alone.
#pragma once

#include <cstdint>
#include <string>

namespace cli {

class TProgressLine {
 public:
  explicit TProgressLine(bool enabled) : enabled_(enabled) {}
  TProgressLine(const TProgressLine&) = delete;
  TProgressLine& operator=(const TProgressLine&) = delete;
  ~TProgressLine() { End(); }

  // Starts showing progress for the entry called label (native text).
  void Begin(const std::string& label);
  // Shows percent for the entry begun, redrawn only when it changed.
  void Show(int32_t percent);
  // Erases the line.
  void End();
  // True when the line is shown at all.
  bool Enabled() const { return enabled_; }

 private:
  bool enabled_;          // a terminal is there and the user did not silence the line
  std::string label_;     // the entry being worked on
  int32_t shown_ = -1;    // the percentage on screen, -1 when the line is blank
  size_t width_ = 0;      // characters on screen, to be blanked by End
};

}  // namespace cli
