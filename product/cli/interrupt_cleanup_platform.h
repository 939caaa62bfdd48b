// The halves of the clean-up on interruption that differ by platform
// (interrupt_cleanup_posix.cpp, interrupt_cleanup_windows.cpp), as the shared registry
// (interrupt_cleanup.cpp) uses them. What an interruption handler calls is async-signal-safe.
#pragma once

#include <string>

#include "product/cli/file_handle.h"

namespace cli {

// What a registration keeps to find the file again: its name in the open folder (Linux) or its
// full path (Windows).
const std::string& RegisteredName(const std::string& name, const std::string& path);
// Removes a registered file; called by the interruption handler.
void RemoveRegisteredFile(TFileHandle::Handle folder, const char* registeredName);
// Waits about a millisecond; called by the interruption handler.
void WaitAMillisecond();
// Installs, once, the handlers of the interruptions, each of which calls onInterrupt and then
// ends the program as the interruption would have without them.
void InstallInterruptHandlers(void (*onInterrupt)());
// Leaves the interruptions that any thread may take to the other threads.
void KeepInterruptsFromThisThread();

}  // namespace cli
