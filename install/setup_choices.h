// SetupChoices: the answers the user gave in the wizard, read by the install steps at the moment
// each step runs. The wizard's controls are the only store of these answers; the wizard form
// implements this interface by reading its controls on every call, so a step always sees what
// the controls hold now and the install code never includes the form.
#pragma once

#include <string>

namespace install {

class SetupChoices {
 public:
  // Items of the component list, in list order.
  enum Component { kArchiver = 0, kHelp = 1, kConsoleUnpacker = 2 };
  // Items of the Explorer-integration list, in list order.
  enum ExplorerItem { kOpenArchives = 0, kPackFolders = 1 };
  // Item indexes of the shortcut-place box; -1 (no selection) and 0 make no menu link.
  enum ShortcutPlace { kNoMenuLink = 0, kStartMenu = 1, kPrograms = 2, kAccessories = 3 };

  virtual ~SetupChoices() = default;

  // The install folder exactly as typed (no trailing backslash added, case unchanged).
  virtual std::string InstallPath() const = 0;
  // True when the component's item is ticked.
  virtual bool ComponentChecked(Component item) const = 0;
  // True when the Explorer-integration item is ticked.
  virtual bool ExplorerIntegrationChecked(ExplorerItem item) const = 0;
  // The selected item index of the shortcut-place box: 0..3, or -1 without a selection.
  virtual int ShortcutLocation() const = 0;
  // True when the desktop-shortcut box is ticked.
  virtual bool DesktopShortcut() const = 0;
};

}  // namespace install
