// TTerminalReply: the user's answers read from the terminal itself (the controlling terminal on
// Linux, the console on Windows), not from standard input, which may carry an archive or a
// script's data. Each system opens and reads its own (terminal_reply_posix.cpp,
// terminal_reply_windows.cpp); a line comes back in UTF-8 on both.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace cli {

class TTerminalReply {
 public:
  // Opens the terminal; Open() is false when the program has none.
  TTerminalReply();
  ~TTerminalReply();
  TTerminalReply(const TTerminalReply&) = delete;
  TTerminalReply& operator=(const TTerminalReply&) = delete;

  bool Open() const { return terminal_ != nullptr; }
  // The next line typed, without its line end; none at the end of input (or with no terminal).
  std::optional<std::string> ReadLine();

 private:
  class TTerminal;                        // the opened terminal, as each system holds it
  std::unique_ptr<TTerminal> terminal_;  // none when the program has no terminal
};

}  // namespace cli
