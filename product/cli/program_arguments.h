// The program's arguments as native text (UTF-8): on Linux argv as it is; on Windows the system's
// UTF-16 command line, split as the C runtime splits it, so that a name outside the ANSI code
// page reaches the program whole.
#pragma once

#include <string>
#include <vector>

namespace cli {

// The arguments after the program's name; argc and argv are main's.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace cli
