// The controlling terminal of the process.
#include "product/cli/terminal_device.h"

namespace cli {

const char kTerminalDevice[] = "/dev/tty";

}  // namespace cli
