// The uninstaller's switches. The Uninstall entry starts it without any (the user is asked first
// and told at the end); its quiet command adds /S (no question, no box at all). The copy of the
// uninstaller that does the removal (self_removal.h) is started with /removal and the handle of
// the original's process, and /S when the original had it. Any other word is refused.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace unsetup {

// The quiet switch and the second phase's switch, written as the uninstaller starts its copy.
inline constexpr char kQuietSwitch[] = "/S";
inline constexpr char kRemovalSwitch[] = "/removal";

// The command line as the uninstaller reads it.
struct TUninstallerSwitches {
  std::string Refusal;            // what is wrong with the command line; empty when it is good
  bool Quiet = false;             // /S: no question and no message box
  std::optional<HANDLE> Original; // /removal HANDLE: this is the copy; the original's process
};

// Reads the words after the program's name (CommandLineArguments, win/command_line.h).
TUninstallerSwitches ParseUninstallerSwitches(const std::vector<std::wstring>& arguments);

}  // namespace unsetup
