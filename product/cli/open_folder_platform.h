// What the halves of TOpenFolder (open_folder_posix.cpp, open_folder_windows.cpp) share with its
// common part (open_folder.cpp): the words of its refusals and the making of a folder's path.
#pragma once

#include <string>

namespace cli {

inline constexpr const char* kLinkRefusal = "is a link, and links in the target folder are never followed";
inline constexpr const char* kNotAFolder = "is in the way: it is not a folder";

// Makes every folder of path that does not exist yet, from the root down. Raises EInOutError
// naming the folder that cannot be made.
void MakeFolders(const std::string& path);

}  // namespace cli
