// The archiver's verbs. Each carries out one command line and returns the exit status; failures
// are raised as exceptions whose message the program prints on one line.
#pragma once

#include "product/cli/command_line.h"

// Read verbs (shared with the console unpacker).
int ListVerb(const TCommandLine& line);
int TestVerb(const TCommandLine& line);
int ExtractVerb(const TCommandLine& line);
int PrintVerb(const TCommandLine& line);
int OpenVerb(const TCommandLine& line);

// Write verbs.
int AddVerb(const TCommandLine& line);
int PackFolderVerb(const TCommandLine& line);
