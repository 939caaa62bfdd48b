// The console's input, whatever standard input is redirected to.
#include "product/cli/terminal_device.h"

namespace cli {

const char kTerminalDevice[] = "CONIN$";

}  // namespace cli
