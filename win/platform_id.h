// PlatformId: the platform family the program runs on, as the system reports it:
// VER_PLATFORM_WIN32_WINDOWS (1) for Windows 95/98, VER_PLATFORM_WIN32_NT (2) for the NT family,
// 0 when the system does not say. Registry keys of the two families differ.
#pragma once

#include <windows.h>

namespace win {

DWORD PlatformId();

}  // namespace win
