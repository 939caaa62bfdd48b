// Shortcuts: shell link files made through the shell's link object (IShellLinkA, saved through
// IPersistFile), and the lookups of the shell folders they go into.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace install {

class InstallObserver;
class SetupChoices;

// Show commands of the links: the desktop link opens without activating, the menu link restored.
inline constexpr int kDesktopLinkShowCommand = SW_SHOWNA;
inline constexpr int kMenuLinkShowCommand = SW_RESTORE;
// The Accessories folder inside the Programs folder of a Russian-language system.
inline constexpr char kAccessoriesFolder[] = "Стандартные";

// Link file path: AddBackslash(folder), then the description (or, when it is empty, the target's
// file name without extension), then ".lnk".
std::string ShortcutFileName(const std::string& folder, const std::string& description,
                             const std::string& targetPath);
// Writes the link file ShortcutFileName(folder, description, targetPath), overwriting one of that
// name. The folder must exist. Raises EOleSysError with the system's text when a shell call fails.
void CreateShortcut(const std::string& targetPath, const std::string& description, const std::string& folder,
                    const std::string& arguments, const std::string& workingFolder, uint16_t hotKey,
                    int showCommand);
// The file-system path of a shell folder (without a trailing backslash). Raises an error naming
// the folder when the shell cannot resolve it, so that no link is written to a wrong place.
std::string GetSpecialFolderPath(HWND owner, int csidl);
// Puts a link on the user's desktop, working in the target's folder, shown with SW_SHOWNA.
bool CreateDesktopShortcut(HWND owner, const std::string& targetPath, const std::string& description);
// The shortcut stage of the install driver: the desktop link when chosen, then the menu link in
// the chosen folder (Start menu, Programs, or "Стандартные" inside Programs). The observer hears
// of each link once it is saved.
void CreateChosenShortcuts(const SetupChoices& choices, HWND owner, InstallObserver& observer);

}  // namespace install
