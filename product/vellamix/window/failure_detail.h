// The detail lines of the window's message boxes in Russian. The operations the window runs are
// the command line's, and word their failures in English, one line each ("Entry "A" of "B":
// CRC-32 error: ..."); the window shows the failures it knows in Russian, keeping the names and
// figures they carry. A message of an unknown form is shown as it is.
#pragma once

#include <string>

namespace window {

// The operation's message in Russian (see above).
std::string RussianDetail(const std::string& message);

}  // namespace window
