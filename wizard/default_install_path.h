// The default install folder: the Program Files folder as the system records it, with a
// backslash, followed by "Orrindale\Vellamix\".
#pragma once

#include <string>

namespace wizard {

// The Program Files folder from the value "ProgramFilesDir" of the local machine's key
// "\SOFTWARE\Microsoft\Windows\CurrentVersion", opened for reading only, on the Windows 95/98
// and the NT family alike (normally without a trailing backslash); empty text when the key or the
// value is missing or the platform is neither.
std::string GetProgramFilesDir();

// programFilesDir with a backslash and "Orrindale\Vellamix\"; an empty folder gives the path
// "\Orrindale\Vellamix\" from the root of the current drive.
std::string DefaultInstallPath(const std::string& programFilesDir);

}  // namespace wizard
