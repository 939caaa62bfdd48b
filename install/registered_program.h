// Which program a registered command or path names. The setup registers the archiver as a quoted
// path followed by its arguments (the open and folder commands), as a bare path (App Paths) and as
// a link target; other programs may register theirs with or without quotes. The uninstaller uses
// this to tell what still points at the program it removed from what now points elsewhere.
#pragma once

#include <windows.h>

#include <string>

namespace install {

// True when the command (or bare path) starts with the program's path: inside double quotes, or
// unquoted and followed by the end or a space. Paths compare as Windows compares file names,
// without regard to letter case; an empty program names nothing.
bool NamesProgram(const std::string& command, const std::string& program);
// The registry value's text as the shell reads it (a key path from the root of the hive); empty
// when the key or the value is absent or the value is not text, so that a value rewritten in some
// other form names no program.
std::string RegisteredText(HKEY root, const std::string& key, const std::string& name);

}  // namespace install
