// TConsoleListener: the command line's listener (operation_listener.h). While an entry is worked
// on, the progress line shows it on standard error (on a terminal, unless the user silenced it);
// a failure or a warning is written to standard error on one line after the program's name
// ("vellamix: ..."), its control characters shown escaped. Locked entries without a key fail, and
// nothing cancels (an interruption ends the program, interrupt_cleanup.h).
//
// A file that an extracted entry would replace is never replaced without the user's word:
// - -y replaces it (a read-only one too), --skip-existing keeps it, --rename writes the entry
//   beside it under the numbered-name rule (numbered_name.h);
// - otherwise, on a terminal, the user is asked on standard error, file by file, and answers on
//   the terminal ("y", "n", "A" all, "N" none, "r" rename, "q" quit; replace_question.h);
// - without a terminal, or when the file is read-only, it is kept and named on a line of its own,
//   and the command fails (KeptWithoutWord).
// The archive being read is never replaced, whatever the switch.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "product/cli/command_line.h"
#include "product/cli/file_status.h"
#include "product/cli/operation_listener.h"
#include "product/cli/progress_line.h"
#include "product/cli/terminal_reply.h"

namespace cli {

class TConsoleListener : public TOperationListener {
 public:
  // program: the name before every line; showProgress: the progress line is shown; replace: what
  // is done with a file an extracted entry would replace.
  TConsoleListener(std::string_view program, bool showProgress, TReplacePolicy replace = TReplacePolicy::Ask)
      : program_(program), line_(showProgress), replace_(replace) {}

  // The archive the operation reads, which no extracted file may replace.
  void GuardArchive(const std::string& path);

  void EntryStarted(const TEntryFacts& entry) override { line_.Begin(entry.Name); }
  void EntryProgress(int32_t percent) override { line_.Show(percent); }
  void EntryFinished(const TEntryFacts&) override { line_.End(); }
  void EntryFailed(const std::string& message) override;
  void Warning(const std::string& message) override;
  TReplaceAnswer ReplaceWanted(const TReplaceQuestion& question) override;
  bool FollowsProgress() const override { return line_.Enabled(); }

  // How many files were kept because the user had not said to replace them.
  int KeptWithoutWord() const { return keptWithoutWord_; }

 private:
  // Names the file kept and why, and counts it.
  void Kept(const std::string& path, const std::string& why);
  // The user's answer at the terminal; none when there is no terminal to ask at.
  std::optional<TReplaceAnswer> Ask(const TReplaceQuestion& question);

  std::string program_;                       // the program's name, the prefix of every line
  TProgressLine line_;                        // the progress line
  TReplacePolicy replace_;                    // what the command line said about files there
  std::optional<TFileIdentity> archive_;      // the archive being read
  std::optional<TReplaceAnswer> always_;      // Replace or Keep, once answered "A" or "N"
  std::optional<TTerminalReply> terminal_;    // where answers are read, once the first is wanted
  int keptWithoutWord_ = 0;                   // files kept without the user's word
};

// The listener of a command line that is silenced (-q) or whose standard error is no terminal
// shows no progress line.
bool ShowsProgressLine(bool quiet);

}  // namespace cli
