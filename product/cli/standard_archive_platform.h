// The platforms' halves of the archive named "-" (standard_archive_posix.cpp,
// standard_archive_windows.cpp).
#pragma once

#include <string>

namespace cli {

// True when standard input is a terminal (or a Windows console).
bool StandardInputIsTerminal();
// Leaves standard input as it is when it is a plain file read from its start; otherwise copies the
// rest of it into a nameless temporary file and makes that file standard input.
void MakeStandardInputReadableAnywhere();

// Raises the failure to keep standard input in a temporary file in folder, from the system's last
// error: a full disk said as such. Shared by both halves.
[[noreturn]] void RaiseSpoolError(const std::string& folder);

}  // namespace cli
