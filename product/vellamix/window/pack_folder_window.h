// The registered folder command, Vellamix.exe /fi "FOLDER": packs the folder's files into
// FOLDER.vma beside it (adding to the archive there, as the command line's /fi does) while a
// progress window shows how far it has got and offers Cancel, then says what was packed, or why
// nothing was (a folder with no file to pack writes no archive). It packs at the speed last chosen
// in the window. Returns the program's exit status: 0 when packed, 1 otherwise.
#pragma once

#include <string>

namespace window {

int PackFolderWithProgress(const std::string& folder);

}  // namespace window
