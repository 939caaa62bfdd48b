// FixedChoices: the user's choices held in plain fields, standing for the wizard's controls in the
// installer's tests; defaults as at the wizard's start.
#pragma once

#include <string>

#include "install/setup_choices.h"

namespace win_test {

struct FixedChoices : install::SetupChoices {
  std::string installPath;                    // edInstallPath
  bool components[3] = {true, true, true};    // cbComponents items 0..2
  bool explorer[2] = {true, true};            // cbExplorerIntegration items 0..1
  int shortcutLocation = kPrograms;           // cbSCPath item index
  bool desktop = false;                       // cbDesktopShortCut

  std::string InstallPath() const override { return installPath; }
  bool ComponentChecked(Component item) const override { return components[item]; }
  bool ExplorerIntegrationChecked(ExplorerItem item) const override { return explorer[item]; }
  int ShortcutLocation() const override { return shortcutLocation; }
  bool DesktopShortcut() const override { return desktop; }
};

}  // namespace win_test
