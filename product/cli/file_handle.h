// TFileHandle: owns one open file or folder of the system and releases it when it goes: on Windows
// the platform layer's owner of CreateFile handles, on Linux an owner of a file descriptor with
// the same interface. The command line's classes hold one as a member, so their headers need the
// platform's type: this is the one place that chooses it.
#pragma once

#ifdef _WIN32
#include "win/unique_handle.h"
using win::TFileHandle;
#else
#include "product/cli/file_handle_posix.h"
#endif

namespace cli {


}  // namespace cli
