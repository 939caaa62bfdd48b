// The archives opened last, newest first, as the Архив menu offers them: remembered for the user
// in the product's registry key under a value of their own (a list of paths), so that the next
// start of the window offers them too. Files that are gone are dropped as the list is read; the
// same archive opened again moves to the top; the list keeps the few newest.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace window {

// How many archives the list keeps.
inline constexpr int kRecentArchiveCount = 6;

// The archives remembered whose files are still there, newest first.
std::vector<std::string> ReadRecentArchives();

// Puts the archive at the top of the list remembered (the same path in any case only once) and
// gives the list; a registry that cannot be written is passed over.
std::vector<std::string> RememberRecentArchive(const std::string& path);

// Shows the archives in the menu as numbered items of the commands cmRecentFirst on, with a
// separator after them, before the item of the command before; the items shown earlier go.
void ShowRecentArchives(HMENU menu, int before, const std::vector<std::string>& paths);

}  // namespace window
