// TConsoleListener: the command line's listener (operation_listener.h). While an entry is worked
// on, the progress line shows it on standard error (on a terminal, unless the user silenced it);
// a failure or a warning is written to standard error on one line after the program's name
// ("vellamix: ..."), its control characters shown escaped. It asks nothing: locked entries
// without a key fail, an extracted file replaces the one there, and nothing cancels (an
// interruption ends the program, interrupt_cleanup.h).
#pragma once

#include <string>
#include <string_view>

#include "product/cli/operation_listener.h"
#include "product/cli/progress_line.h"

class TConsoleListener : public TOperationListener {
 public:
  // program: the name before every line; showProgress: the progress line is shown.
  TConsoleListener(std::string_view program, bool showProgress) : program_(program), line_(showProgress) {}

  void EntryStarted(const TEntryFacts& entry) override { line_.Begin(entry.Name); }
  void EntryProgress(int32_t percent) override { line_.Show(percent); }
  void EntryFinished(const TEntryFacts&) override { line_.End(); }
  void EntryFailed(const std::string& message) override;
  void Warning(const std::string& message) override;
  bool FollowsProgress() const override { return line_.Enabled(); }

 private:
  std::string program_;  // the program's name, the prefix of every line
  TProgressLine line_;   // the progress line
};

// The listener of a command line that is silenced (-q) or whose standard error is no terminal
// shows no progress line.
bool ShowsProgressLine(bool quiet);
