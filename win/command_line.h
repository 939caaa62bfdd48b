// The words of a program's command line, as the setup and the uninstaller read their switches.
// A word ends at a space or tab outside double quotes; a double quote opens or closes a quoted
// stretch and is itself dropped, so /DIR="C:\Program Files\X\" is the one word
// /DIR=C:\Program Files\X\ (a backslash never escapes anything: a folder path may end in one).
// Words come as UTF-16, as the system holds the command line, and are turned into the ANSI code
// page only when every character has its own place there.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// The words after the program's own name (the first word).
std::vector<std::wstring> CommandLineArguments(std::wstring_view commandLine);
// The text in the ANSI code page; none when a character cannot be written there exactly.
std::optional<std::string> ToAnsiExactly(std::wstring_view text);
// The text in the ANSI code page for showing it, a character the code page lacks as '?'.
std::string ToAnsiShown(std::wstring_view text);
// The ANSI text as UTF-16.
std::wstring AnsiToWide(std::string_view text);

}  // namespace win
