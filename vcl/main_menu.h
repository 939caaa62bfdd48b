// TMainMenu: the menu bar of a form, built from a table of entries: commands, separators and
// submenus. Each command may carry a keyboard shortcut, which is shown after its caption and sends
// the command as the item does. The form dispatches every command to the item's OnClick handler;
// a toolbar button with the same command reaches the same handler. A greyed item sends nothing.
#pragma once

#include <windows.h>

#include <map>
#include <vector>

#include "vcl/form.h"
#include "win/unique_handle.h"

namespace vcl {

// A keyboard shortcut: a virtual key with modifiers (FCONTROL, FSHIFT, FALT).
struct TShortCut {
  BYTE Modifiers = 0;
  WORD Key = 0;  // 0: none
};

// One entry of a menu: a command, a separator (no caption), or a submenu (entries of its own).
struct TMenuItemProps {
  int Command = 0;                    // the command the item sends; 0 for a separator or a submenu
  const char* Caption = nullptr;      // "&" marks the access key; null for a separator
  TShortCut ShortCut;                 // sends the command too
  std::vector<TMenuItemProps> Items;  // a submenu's entries
};

struct TMainMenuProps {
  std::vector<TMenuItemProps> Items;  // the menu bar's submenus, left to right
};

class TMainMenu {
 public:
  // Builds the menu and gives it to the form.
  TMainMenu(TForm& form, const TMainMenuProps& props);
  TMainMenu(const TMainMenu&) = delete;
  TMainMenu& operator=(const TMainMenu&) = delete;

  HMENU Handle() const { return handle_; }
  // The table of the keyboard shortcuts, or null when no item has one.
  HACCEL Accelerators() const { return accelerators_.Get(); }

  // The handler of a command's item.
  TControlEvent& OnClick(int command) { return handlers_[command]; }
  bool Enabled(int command) const;
  void SetEnabled(int command, bool enabled);
  bool Checked(int command) const;
  // Shows or takes away the check mark before a command's item.
  void SetChecked(int command, bool checked);

  // Runs the handler of the command when its item is enabled; false when no item has it.
  bool Dispatch(int command);

 private:
  void AddItems(HMENU menu, const std::vector<TMenuItemProps>& items, std::vector<ACCEL>& shortcuts);

  HMENU handle_ = nullptr;                  // the menu bar; the form's window owns and destroys it
  win::TAcceleratorHandle accelerators_;         // the shortcuts of the items
  std::map<int, TControlEvent> handlers_;   // OnClick of each command that has one
};

}  // namespace vcl
