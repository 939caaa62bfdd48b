// The archiver's verbs. Each carries out one command line and returns the exit status; failures
// are raised as exceptions whose message the program prints on one line. The operations a verb
// runs tell the listener the program gives it (the console's, console_listener.h) of their
// entries and of the failures they go on after.
#pragma once

#include "product/cli/command_line.h"
#include "product/cli/operation_listener.h"

namespace cli {

// Read verbs (shared with the console unpacker).
int ListVerb(const TCommandLine& line, TOperationListener& listener);
int TestVerb(const TCommandLine& line, TOperationListener& listener);
int ExtractVerb(const TCommandLine& line, TOperationListener& listener);
int PrintVerb(const TCommandLine& line, TOperationListener& listener);
int OpenVerb(const TCommandLine& line, TOperationListener& listener);

// Write verbs.
int AddVerb(const TCommandLine& line, TOperationListener& listener);
int PackFolderVerb(const TCommandLine& line, TOperationListener& listener);
int DeleteVerb(const TCommandLine& line, TOperationListener& listener);
int UpdateVerb(const TCommandLine& line, TOperationListener& listener);

}  // namespace cli
