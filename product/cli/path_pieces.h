// Path pieces: the folder part, the last component, a name without its extension, joining and
// trailing separators. Paths are native text, UTF-8 (Windows is given UTF-16 at each call). On Linux only "/" separates path components; a backslash is a character of a name
// there. On Windows both "\" and "/" separate, and "\" is the one written.
#pragma once

#include <string>

namespace cli {

// The separator written between path components.
extern const char kPathSeparator;
// Every character that separates path components.
extern const char kPathSeparators[];

// The folder part (without its trailing separator, "" for a bare name), the last component, and
// a name without its extension. Trailing separators are ignored.
std::string ParentFolder(const std::string& path);
std::string LastComponent(const std::string& path);
std::string WithoutExtension(const std::string& name);
std::string JoinPath(const std::string& folder, const std::string& name);
std::string StripTrailingSeparators(std::string path);

// A path component as the file system may compare it: the letters A-Z without regard to case,
// and on Windows every letter, as the system folds it in UTF-16. Two components whose folded
// forms are equal may name one file or folder.
std::string FoldedComponent(std::string component);

// True when name is a drive without a path ("C:"), which has no name of its own: Windows only.
bool IsBareDrive(const std::string& name);

}  // namespace cli
