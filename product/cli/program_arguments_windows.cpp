// The program's arguments on Windows: the system's UTF-16 words (win/program_arguments.h), each in
// UTF-8. The ANSI argv is not used: it holds '?' for every character outside the code page.
#include "product/cli/program_arguments.h"
#include "win/program_arguments.h"
#include "win/wide_text.h"

namespace cli {

std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> arguments;
  for (const std::wstring& word : win::ProgramArguments()) arguments.push_back(win::WideToUtf8(word));
  return arguments;
}

}  // namespace cli
