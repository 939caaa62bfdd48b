// The console's input, whatever standard input is redirected to.
#include "product/cli/terminal_device.h"

const char kTerminalDevice[] = "CONIN$";
