// Entry names and file paths.
//
// An entry name is a path relative to the archive root that begins with a backslash and uses
// backslashes ("\dir\file.txt"). One rule decides which names can be files below a folder, and
// both sides apply it: packing refuses a file whose entry name would break it, and extraction
// refuses such an entry (and goes on with the others). A name breaks the rule when it could reach
// outside the target folder or no file can have it: an empty name or component, "." or "..", a
// second leading backslash (a network path), a colon anywhere (a drive or a Windows stream), a
// control character, a component ending in a dot or a space (Windows drops them, so two names
// would meet in one file), or a Windows device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, in
// any case, with any extension). Slashes count as separators too, since Windows reads them so.
// The rule is the same on both systems: an archive made on Linux stays extractable on Windows.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Why the entry name (Windows-1251) cannot be a file below a folder; "" when it can.
std::string EntryNameFault(const std::string& archiveName);

// The components of a name that keeps the rule, in the name's own text, split at "\" and "/"
// after a leading separator ("\a/b" gives "a", "b").
std::vector<std::string> NameComponents(const std::string& name);
// The components of an entry name (Windows-1251) that keeps the rule, as native names.
std::vector<std::string> EntryNameComponents(const std::string& archiveName);

// The entry name (Windows-1251, leading backslash) of a relative native path.
std::string RelativePathToEntryName(const std::string& relativePath);
// Why a file at the relative native path cannot be packed under its name; "" when it can. Besides
// the rule above: characters outside Windows-1251, and on Linux a backslash, which is a character
// of a name there but a separator in an archive.
std::string PackedNameFault(const std::string& relativePath);
// The same without the Windows-1251 limit, for formats whose names hold every character (ZIP,
// LZH in the code page chosen, which the format itself checks).
std::string PackedPathFault(const std::string& relativePath);

// An entry name as the user typed it (native text, with or without the leading backslash,
// slashes or backslashes) in the archive's form.
std::string TypedNameToEntryName(const std::string& typed);

}  // namespace cli
