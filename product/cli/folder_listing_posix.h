// The names in a folder on Linux, read through an open listing that is closed when it goes:
// shared by the walk below a folder and the clearing of empty folders.
#pragma once

#include <dirent.h>

#include <memory>
#include <string>
#include <vector>

namespace cli {

// An open folder listing, closed when it goes.
struct TFolderListingCloser {
  void operator()(DIR* listing) const { closedir(listing); }
};
using TFolderListing = std::unique_ptr<DIR, TFolderListingCloser>;

// The names in a folder but "." and ".."; raises EInOutError when it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder);

}  // namespace cli
