// Small path routines of the installer. Paths are Windows paths in the ANSI code page; a folder
// ends in a backslash, and a file name is the part after the last backslash or drive colon.
#pragma once

#include <string>

namespace install {

// The text with one backslash appended unless its last character already is one; empty text
// gives a single backslash, a drive root such as C:\ is returned unchanged.
std::string AddBackslash(const std::string& path);
// The file-name part of the path (after the last backslash or drive colon) without its
// extension (the last dot and what follows it); empty text for an empty path.
std::string FileNameWithoutExt(const std::string& path);
// The folder part of the path, up to and including its last backslash or drive colon.
std::string ExtractFilePath(const std::string& path);
// The file-name part of the path, after its last backslash or drive colon.
std::string ExtractFileName(const std::string& path);
// True when the two paths are the same to Windows' file names: letter case is ignored, Cyrillic
// letters included.
bool SamePathName(const std::string& a, const std::string& b);

}  // namespace install
