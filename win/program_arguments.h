// The program's arguments as the system holds them: GetCommandLineW split by CommandLineToArgvW
// (the C runtime's rules for quotes and backslashes), in UTF-16, so that a name with characters
// outside the ANSI code page comes through whole. The setup's switches follow rules of their own
// (command_line.h).
#pragma once

#include <string>
#include <vector>

namespace win {

// The words after the program's name.
std::vector<std::wstring> ProgramArguments();

}  // namespace win
