// Console text on Linux: the terminal takes the bytes of the UTF-8 text.
#include <unistd.h>

#include "product/cli/console_text.h"
#include "product/cli/console_text_platform.h"

namespace cli {

std::optional<bool> WriteToConsole(std::FILE*, const std::string&) { return std::nullopt; }

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

void SetBinaryOutput() {}  // Linux translates no newlines

}  // namespace cli
