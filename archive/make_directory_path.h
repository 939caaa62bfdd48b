// MakeDirectoryPath: creates a folder and every missing parent folder.
#pragma once

#include <string>

namespace archive {

// Creates the folder path and every missing parent. An empty path does nothing; one trailing
// separator is ignored; an existing folder is left alone. A folder that cannot be created raises
// EInOutError naming it.
//
// Separators: on Windows the backslash (as the installer builds its paths) and the slash; a bare
// drive such as "C:" is never created. Elsewhere the slash, and the backslash is taken as a slash
// too, so that the installer's Windows-style paths mean the same folders.
void MakeDirectoryPath(const std::string& path);

}  // namespace archive
