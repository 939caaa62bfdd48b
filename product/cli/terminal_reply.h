// TTerminalReply: the user's answers read from the terminal itself (the controlling terminal on
// Linux, the console on Windows), not from standard input, which may carry an archive or a
// script's data.
#pragma once

#include <cstdio>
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

  bool Open() const { return in_ != nullptr; }
  // The next line typed, without its line end; none at the end of input (or with no terminal).
  std::optional<std::string> ReadLine();

 private:
  std::FILE* in_ = nullptr;  // the terminal, opened for reading
};

}  // namespace cli
