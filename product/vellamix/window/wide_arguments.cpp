// See wide_arguments.h.
#include "product/vellamix/window/wide_arguments.h"

#include "win/program_arguments.h"
#include "win/wide_text.h"

using namespace win;

namespace window {

// Converts each UTF-16 argument in turn, keeping their order and count; with no arguments the list
// is empty.
std::vector<std::string> WideArguments() {
  std::vector<std::string> arguments;
  for (const std::wstring& word : ProgramArguments()) arguments.push_back(WideToUtf8(word));
  return arguments;
}

}  // namespace window
