// The line reading shared by both systems; opening the terminal is each system's own
// (terminal_reply_posix.cpp, terminal_reply_windows.cpp).
#include "product/cli/terminal_reply.h"

#include "product/cli/terminal_device.h"

namespace cli {

TTerminalReply::TTerminalReply() : in_(std::fopen(kTerminalDevice, "r")) {}

TTerminalReply::~TTerminalReply() {
  if (in_ != nullptr) std::fclose(in_);
}

std::optional<std::string> TTerminalReply::ReadLine() {
  if (in_ == nullptr) return std::nullopt;
  std::string line;
  for (int c = std::fgetc(in_); c != '\n'; c = std::fgetc(in_)) {
    if (c == EOF) {
      if (line.empty()) return std::nullopt;
      break;
    }
    if (c != '\r') line.push_back(static_cast<char>(c));
  }
  return line;
}

}  // namespace cli
