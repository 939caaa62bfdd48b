// The walk below a folder: every file found there, in a stable order, with what was left out and
// why.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cli {

// A file found below a folder, or an empty folder there.
struct TFoundFile {
  std::string Relative;  // its path relative to the folder, native separators
  int64_t Size = 0;      // its size (Windows: 0 for a link)
  bool IsFolder = false; // an empty folder (which holds no names at all)
};
// Called for what a walk leaves out: its path and why.
using TSkipped = std::function<void(const std::string& path, const std::string& why)>;

// Why a walk leaves out a link to a folder.
inline constexpr const char* kFolderLinkSkipped = "a link to a folder (links to folders are not followed)";

// Every file below folder, in a stable order, and every empty folder below it. Links to files are followed; links to folders,
// links to nothing, loops of links, pipes, sockets and devices are left out and reported. Raises
// EInOutError for a folder that cannot be read.
std::vector<TFoundFile> ListFilesBelow(const std::string& folder, const TSkipped& skipped);

}  // namespace cli
