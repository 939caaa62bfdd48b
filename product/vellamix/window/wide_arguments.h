// The window's arguments as the shell passes them: in UTF-16 (GetCommandLineW), given in the
// window's text (UTF-8), so that an archive whose name holds any character is found.
#pragma once

#include <string>
#include <vector>

namespace window {

// The arguments after the program's name, in UTF-8.
std::vector<std::string> WideArguments();

}  // namespace window
