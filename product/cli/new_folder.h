// The folder the open verb extracts into: made only where nothing of its name exists, and cleared
// of the empty folders an extraction left when it is done with.
#pragma once

#include <string>

namespace cli {

// Creates a folder that does not exist yet; false when something of that name exists. Raises
// EInOutError for any other failure.
bool CreateNewFolder(const std::string& path);
// Removes path and the folders below it that are empty, deepest first; never a file, never
// through a link. What is not empty stays.
void RemoveEmptyFolders(const std::string& path);

}  // namespace cli
