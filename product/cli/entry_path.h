// Entry names and file paths.
//
// An entry name is a path relative to the archive root that begins with a backslash and uses
// backslashes ("\dir\file.txt"). Extraction turns it into a path below the target folder and
// refuses any name that could reach outside it or that no file can have: an empty name or
// component, "." or "..", a drive ("C:"), a second leading backslash (a network path), a colon
// anywhere, or a control character. Slashes count as separators too, since Windows reads them so.
#pragma once

#include <string>

// The native relative path (native separators, native text) of an entry name given in
// Windows-1251; raises Exception naming the entry when the name is refused.
std::string EntryNameToRelativePath(const std::string& archiveName);

// The entry name (Windows-1251, leading backslash) of a relative native path.
std::string RelativePathToEntryName(const std::string& relativePath);

// An entry name as the user typed it (native text, with or without the leading backslash,
// slashes or backslashes) in the archive's form.
std::string TypedNameToEntryName(const std::string& typed);
