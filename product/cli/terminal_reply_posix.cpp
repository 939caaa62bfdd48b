// The answers read from the controlling terminal of the process, byte by byte: the terminal gives
// the text as the user's locale has it (UTF-8).
#include <cstdio>

#include "product/cli/terminal_reply.h"

namespace cli {

namespace {

constexpr char kTerminalDevice[] = "/dev/tty";  // the controlling terminal, whatever standard input is

}  // namespace

// The terminal opened for reading through the C library, which buffers it.
class TTerminalReply::TTerminal {
 public:
  explicit TTerminal(std::FILE* in) : in_(in) {}
  ~TTerminal() { std::fclose(in_); }
  TTerminal(const TTerminal&) = delete;
  TTerminal& operator=(const TTerminal&) = delete;

  std::FILE* In() const { return in_; }

 private:
  std::FILE* in_;  // the terminal, opened for reading; never null
};

TTerminalReply::TTerminalReply() {
  if (std::FILE* in = std::fopen(kTerminalDevice, "r")) terminal_ = std::make_unique<TTerminal>(in);
}

TTerminalReply::~TTerminalReply() = default;

std::optional<std::string> TTerminalReply::ReadLine() {
  if (terminal_ == nullptr) return std::nullopt;
  std::FILE* in = terminal_->In();
  std::string line;
  for (int c = std::fgetc(in); c != '\n'; c = std::fgetc(in)) {
    if (c == EOF) {
      if (line.empty()) return std::nullopt;
      break;
    }
    if (c != '\r') line.push_back(static_cast<char>(c));
  }
  return line;
}

}  // namespace cli
