// The name that opens the terminal the user types at, whatever standard input is.
#pragma once

namespace cli {

// "/dev/tty" on Linux (terminal_device_posix.cpp), "CONIN$" on Windows (terminal_device_windows.cpp).
extern const char kTerminalDevice[];

}  // namespace cli
