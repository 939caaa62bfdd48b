// The window's arguments as the shell passes them: in UTF-16 (GetCommandLineW), so that an
// archive whose name holds characters outside the program's code page is still found. Each is
// given as a path the program's ANSI functions open (ansi_path.h); one without such a form keeps
// '?' for those characters, which no file name holds (UnusableName tells it).
#pragma once

#include <string>
#include <vector>

namespace window {

// The arguments after the program's name (see above).
std::vector<std::string> WideArguments();

// True for a path that stands for a name the program cannot open (see above).
bool UnusableName(const std::string& path);

// The box's text for such a name.
std::string UnusableNameText(const std::string& path);

}  // namespace window
