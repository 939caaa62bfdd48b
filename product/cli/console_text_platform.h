// The halves of console text that differ by platform (console_text_posix.cpp,
// console_text_windows.cpp), as the shared part (console_text.cpp) uses them.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace cli {

// Writes text to standard output or standard error when that is a Windows console, as UTF-16:
// whether all of it got through. Nothing when the stream is no console (always on Linux): the
// text is then written as its bytes.
std::optional<bool> WriteToConsole(std::FILE* stream, const std::string& text);

}  // namespace cli
