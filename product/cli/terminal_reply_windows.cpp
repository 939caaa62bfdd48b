// The answers read from the console's input, whatever standard input is redirected to, in UTF-16
// through ReadConsoleW (any character the user types, whatever the console's code page) and
// given back in UTF-8, the command line's text inside.
#include <windows.h>

#include <string>
#include <utility>

#include "product/cli/terminal_reply.h"
#include "win/unique_handle.h"
#include "win/wide_text.h"

namespace cli {

namespace {

constexpr wchar_t kConsoleInput[] = L"CONIN$";  // the console's input, whatever standard input is
constexpr DWORD kReadChars = 256;               // characters asked of one ReadConsoleW
constexpr wchar_t kEndOfInput = L'\x1A';        // Ctrl+Z, which ends the console's input

}  // namespace

// The console's input, opened for reading, and what was read of it past the last line given.
class TTerminalReply::TTerminal {
 public:
  explicit TTerminal(win::TFileHandle input) : input_(std::move(input)) {}

  HANDLE Input() const { return input_.Get(); }
  std::wstring& Pending() { return pending_; }

 private:
  win::TFileHandle input_;  // CONIN$, opened for reading
  std::wstring pending_;    // characters read after the last line end given back
};

TTerminalReply::TTerminalReply() {
  // Read and write access, as the console's own handles have; a handle that is no console (a
  // process without one) is no terminal.
  win::TFileHandle input(CreateFileW(kConsoleInput, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr));
  DWORD mode = 0;
  if (input && GetConsoleMode(input.Get(), &mode)) terminal_ = std::make_unique<TTerminal>(std::move(input));
}

TTerminalReply::~TTerminalReply() = default;

std::optional<std::string> TTerminalReply::ReadLine() {
  if (terminal_ == nullptr) return std::nullopt;
  std::wstring& pending = terminal_->Pending();
  // A line is converted whole: a character beyond UTF-16's first plane may come in two reads.
  size_t end = pending.find(L'\n');
  while (end == std::wstring::npos) {
    wchar_t chunk[kReadChars];
    DWORD read = 0;
    if (!ReadConsoleW(terminal_->Input(), chunk, kReadChars, &read, nullptr) || read == 0) break;
    pending.append(chunk, read);
    end = pending.find(L'\n');
  }
  if (end == std::wstring::npos && pending.empty()) return std::nullopt;
  std::wstring line = pending.substr(0, end);
  pending.erase(0, end == std::wstring::npos ? pending.size() : end + 1);
  std::erase(line, L'\r');
  if (line.starts_with(kEndOfInput)) return std::nullopt;
  return win::WideToUtf8(line);
}

}  // namespace cli
