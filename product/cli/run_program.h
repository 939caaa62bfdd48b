// RunProgram: the entry of the command-line programs. It reads the command, runs its verb when the
// program offers it, and turns any failure into one line on standard error, prefixed with the
// program's name, and a non-zero exit status: 2 for a command line that cannot be carried out, 1
// for any other failure.
#pragma once

#include <span>
#include <string_view>

#include "product/cli/command_line.h"

namespace cli {

// What sets one command-line program apart from another.
struct TProgram {
  std::string_view Name;         // the program's name, the prefix of every error line
  std::string_view Usage;        // the text --help prints
  std::span<const TVerb> Verbs;  // the verbs it carries out, besides Help
  std::string_view Refusal;      // the usage error for a verb it does not carry out
};

// Runs program on the command line argv[1..argc-1] (its words as program_arguments.h reads them);
// returns the exit status.
int RunProgram(const TProgram& program, int argc, char** argv);

}  // namespace cli
