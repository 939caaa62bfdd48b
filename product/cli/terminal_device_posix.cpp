// The controlling terminal of the process.
#include "product/cli/terminal_device.h"

const char kTerminalDevice[] = "/dev/tty";
