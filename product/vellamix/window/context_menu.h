// The entry list's context menu: Открыть, Просмотр, Распаковать..., Проверить, Удалить and
// Свойства, the same commands as the window's menu (and greyed where those are), Открыть in bold
// as the one Enter and a double click choose. It opens at a point of the screen (under the mouse,
// or at the focused row when the keyboard asked for it) and gives the command chosen.
#pragma once

#include <windows.h>

#include <functional>

namespace window {

// Shows the menu over owner at the screen point; enabled tells which commands are offered.
// Returns the command chosen, or 0 when the menu was dismissed.
int TrackEntryMenu(HWND owner, POINT at, const std::function<bool(int command)>& enabled);

}  // namespace window
