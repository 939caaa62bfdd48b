// The program's arguments on Linux: argv, already UTF-8.
#include "product/cli/program_arguments.h"

namespace cli {

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

}  // namespace cli
