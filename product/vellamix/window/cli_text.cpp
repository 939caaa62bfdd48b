// See cli_text.h.
#include "product/vellamix/window/cli_text.h"

#include "rtl/utf8.h"
#include "win/ansi_path.h"
#include "win/command_line.h"
#include "win/wide_text.h"

using namespace win;

namespace window {

// The path is first turned into its long UTF-16 form, so a short-form name is handed over under
// its real name, then written as UTF-8.
std::string CliText(const std::string& windowText) { return WideToUtf8(LongWidePath(windowText)); }

std::string WindowText(const std::string& cliText) {
  // Text that IsUtf8 accepts goes through UTF-16 to the shown ANSI form; any other text is
  // returned unchanged.
  return rtl::IsUtf8(cliText) ? ToAnsiShown(Utf8ToWide(cliText)) : cliText;
}

}  // namespace window
