// Self-removal of the uninstaller. A running program cannot delete its own file, and its folder
// cannot be removed while the file is there, so the uninstaller runs in two phases:
//
//   1. Started from the install folder (no arguments, or /S), it copies itself into the temporary
//      folder, starts the copy with an inherited handle of its own process and the switch
//      "/removal <handle>" (and /S when it had it), and ends at once.
//   2. The copy waits (bounded) for the original to end, so that the original's file and the
//      install folder are free, and then does the removal. Its own file in the temporary folder
//      is scheduled for deletion at the next restart.
//
// The copy starts in the temporary folder, so it holds no install folder open as its current
// directory.
#pragma once

#include <windows.h>

namespace unsetup {

// How long the second phase waits for the first phase to end.
inline constexpr DWORD kOriginalExitWaitMs = 60000;

// Phase 1: starts the copy in the temporary folder, quiet when quiet; false when it could not be
// started.
bool StartRemovalCopy(bool quiet);
// Phase 2: waits for the original to end and schedules this copy's file for deletion.
void PrepareRemovalCopy(HANDLE original);
// When no copy could be started: the uninstaller's file and its folder are scheduled for
// deletion at the next restart, as they cannot go while this program runs.
void ScheduleInPlaceRemoval();

}  // namespace unsetup
