// The archiver as a command-line program: its name, the verbs it carries out and its usage text,
// the same for the Linux program and for the command lines Vellamix.exe carries out on Windows.
#pragma once

#include "product/cli/run_program.h"

namespace vellamix {

extern const cli::TProgram kArchiverProgram;

}  // namespace vellamix
