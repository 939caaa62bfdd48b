// The reason of the last failed system call as the system words it (errno on Linux, GetLastError
// on Windows), for the messages that name a path and why it failed.
#pragma once

#include <string>

namespace cli {

std::string LastErrorReason();
// True when the last failed system call found the disk full (or the user's quota spent).
bool LastErrorIsDiskFull();

}  // namespace cli
