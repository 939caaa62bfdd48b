// See context_menu.h.
#include "product/vellamix/window/context_menu.h"

#include "product/vellamix/window/archive_form_ids.h"
#include "win/unique_handle.h"
#include "win/wide_text.h"

using namespace win;

namespace window {

namespace {

// One item of the menu: its command and caption (no command: a separator).
struct TEntryMenuItem {
  // Only Caption marks a separator: TrackEntryMenu never reads Command for a row with a null
  // Caption.
  int Command;          // the window's command
  const char* Caption;  // with its access key
};

// Rows are shown in this order, and the two {0, nullptr} rows become separators between the
// viewing commands, the archive commands and Свойства.
constexpr TEntryMenuItem kEntryMenu[] = {
    {cmOpenEntry, "&Открыть\tEnter"},  {cmViewEntry, "&Просмотр\tF3"},  {0, nullptr},
    {cmExtract, "&Распаковать..."},    {cmTest, "Про&верить"},          {cmDelete, "&Удалить\tDel"},
    {0, nullptr},                      {cmProperties, "&Свойства\tAlt+Enter"},
};

}  // namespace

int TrackEntryMenu(HWND owner, POINT at, const std::function<bool(int command)>& enabled) {
  const TMenuHandle menu(CreatePopupMenu());
  // Without a menu nothing can be chosen, so the same 0 as a dismissed menu is returned.
  if (!menu) return 0;
  for (const TEntryMenuItem& item : kEntryMenu) {
    if (item.Caption == nullptr) {
      AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
      continue;
    }
    // enabled is asked once for each command on every call; captions are UTF-8 here and widened
    // for AppendMenuW.
    AppendMenuW(menu.Get(), MF_STRING | (enabled(item.Command) ? MF_ENABLED : MF_GRAYED),
                static_cast<UINT_PTR>(item.Command), Utf8ToWide(item.Caption).c_str());
  }
  // FALSE makes cmOpenEntry a command identifier, not a position, so that item is drawn bold.
  SetMenuDefaultItem(menu.Get(), cmOpenEntry, FALSE);
  // TPM_RETURNCMD makes the call return the chosen command instead of sending it to owner, and 0
  // when nothing was chosen; TPM_NONOTIFY keeps menu notifications from owner.
  return static_cast<int>(TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0,
                                         owner, nullptr));
}

}  // namespace window
