// What the halves of TNewFile (new_file_posix.cpp, new_file_windows.cpp) give its shared part
// (new_file.cpp), and share with each other.
#pragma once

#include <cstdint>
#include <string>

#include "product/cli/file_handle.h"
#include "product/cli/open_folder.h"

namespace cli {

// Creates the file name in folder for reading and writing, only where nothing of that name
// exists, never through a link. Nothing is returned when it cannot be; taken then says whether
// that was because the name is taken.
TFileHandle CreateExclusively(const TOpenFolder& folder, const std::string& name, bool& taken);

// The number of this process, which makes its temporary names differ from other processes'.
int CurrentProcessId();

}  // namespace cli
