// See main_menu.h. A shortcut's text is made from its key: "Ctrl+", "Shift+" and "Alt+" before the
// key's own name as the keyboard reports it (a letter, "Del", "F1").
#include "vcl/main_menu.h"

#include <string>

#include "rtl/exception.h"
#include "vcl/application_text.h"

namespace vcl {

using namespace win;
using namespace rtl;

namespace {

// The scan-code form of a virtual key that GetKeyNameText expects: the extended-key bit for the
// keys of the navigation block, which share their scan codes with the numeric pad.
LONG KeyNameParameter(WORD key) {
  // MapVirtualKeyW gives the key's scan code, which goes in bits 16 to 23 of the parameter; bit 24
  // marks the key as extended, so the navigation-block key is named instead of the numeric-pad key
  // that shares its scan code.
  const UINT scanCode = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  const bool extended = key == VK_INSERT || key == VK_DELETE || key == VK_HOME || key == VK_END ||
                        key == VK_PRIOR || key == VK_NEXT;
  return static_cast<LONG>((scanCode << 16) | (extended ? 1u << 24 : 0u));
}

std::string ShortCutText(const TShortCut& shortCut) {
  std::string text;
  // The modifiers always come in the order Ctrl, Shift, Alt, whatever order their bits were set
  // in; FCONTROL | FSHIFT with 'S' gives "Ctrl+Shift+S".
  if ((shortCut.Modifiers & FCONTROL) != 0) text += "Ctrl+";
  if ((shortCut.Modifiers & FSHIFT) != 0) text += "Shift+";
  if ((shortCut.Modifiers & FALT) != 0) text += "Alt+";
  wchar_t name[32] = {};
  // GetKeyNameTextW returns the number of characters it copied, so 0 means the keyboard has no
  // name for the key and one of the fallbacks below is used.
  if (GetKeyNameTextW(KeyNameParameter(shortCut.Key), name, 32) > 0) {
    text += WideToText(name);
  } else if (shortCut.Key >= VK_F1 && shortCut.Key <= VK_F12) {
    // VK_F5 gives VK_F5 - VK_F1 + 1 = 5, so "F5".
    text += "F" + std::to_string(shortCut.Key - VK_F1 + 1);
  } else {
    // Letter and digit virtual keys equal their upper-case character codes, so the key code itself
    // serves as the name.
    text += static_cast<char>(shortCut.Key);
  }
  return text;
}

}  // namespace

TMainMenu::TMainMenu(TForm& form, const TMainMenuProps& props) {
  // TMenuHandle destroys the bar if building it throws; it lets go only once the form has the
  // menu.
  TMenuHandle bar(CreateMenu());
  if (!bar) throw Exception("Error creating menu");
  std::vector<ACCEL> shortcuts;
  // A single recursive pass fills the menus and collects the shortcuts.
  AddItems(bar.Get(), props.Items, shortcuts);
  if (!shortcuts.empty()) {
    // The table exists only when some item has a shortcut; otherwise accelerators_ stays null.
    accelerators_.Reset(CreateAcceleratorTableW(shortcuts.data(), static_cast<int>(shortcuts.size())));
    if (!accelerators_) throw Exception("Error creating keyboard shortcuts");
  }
  handle_ = bar.Get();
  // handle_ is set first, so Handle() already returns the bar while SetMainMenu runs.
  form.SetMainMenu(*this);
  bar.Release();  // the form's window owns the menu now
}

void TMainMenu::AddItems(HMENU menu, const std::vector<TMenuItemProps>& items, std::vector<ACCEL>& shortcuts) {
  for (const TMenuItemProps& item : items) {
    // A null caption makes a separator, and an item with entries makes a submenu whose Command is
    // not used; any other item is a command.
    if (item.Caption == nullptr) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else if (!item.Items.empty()) {
      TMenuHandle submenu(CreatePopupMenu());
      if (!submenu) throw Exception("Error creating menu");
      // The entries are added before the submenu is attached, so a throw from them still leaves
      // the submenu owned by TMenuHandle, which destroys it.
      AddItems(submenu.Get(), item.Items, shortcuts);
      if (!AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu.Get()), TextToWide(item.Caption).c_str()))
        throw Exception("Error creating menu");
      submenu.Release();  // the menu above owns it now
    } else {
      std::string caption = item.Caption;
      if (item.ShortCut.Key != 0) {
        // The tab puts the shortcut text in the menu's right-hand column: "&Save" with Ctrl and
        // 'S' shows as "&Save\tCtrl+S".
        caption += "\t" + ShortCutText(item.ShortCut);
        // FVIRTKEY makes the table read Key as a virtual-key code; the shortcut sends the same
        // command id as the item.
        shortcuts.push_back({static_cast<BYTE>(item.ShortCut.Modifiers | FVIRTKEY), item.ShortCut.Key,
                             static_cast<WORD>(item.Command)});
      }
      AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.Command), TextToWide(caption).c_str());
    }
  }
}

bool TMainMenu::Enabled(int command) const {
  // Searching by command finds items in submenus too; GetMenuState returns -1 when no item has the
  // command, and such a command counts as disabled.
  const UINT state = GetMenuState(handle_, static_cast<UINT>(command), MF_BYCOMMAND);
  return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

void TMainMenu::SetEnabled(int command, bool enabled) {
  // Disabling greys the item; Enabled treats both MF_GRAYED and MF_DISABLED as disabled.
  EnableMenuItem(handle_, static_cast<UINT>(command), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

bool TMainMenu::Checked(int command) const {
  const UINT state = GetMenuState(handle_, static_cast<UINT>(command), MF_BYCOMMAND);
  return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}

void TMainMenu::SetChecked(int command, bool checked) {
  CheckMenuItem(handle_, static_cast<UINT>(command), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool TMainMenu::Dispatch(int command) {
  // Only a command that is not in the menu returns false; a greyed item's command still counts as
  // handled, but nothing runs.
  if (GetMenuState(handle_, static_cast<UINT>(command), MF_BYCOMMAND) == static_cast<UINT>(-1)) return false;
  if (!Enabled(command)) return true;
  auto handler = handlers_.find(command);
  // OnClick creates an entry through operator[] even when nothing is assigned to it, so an empty
  // handler is skipped.
  if (handler != handlers_.end() && handler->second) handler->second();
  return true;
}

}  // namespace vcl
