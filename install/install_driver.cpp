// The install driver: one uninterrupted run on the user-interface thread, in the order the stages
// are listed in the header.
#include "install/install_driver.h"

#include "install/component_steps.h"
#include "install/install_window.h"
#include "install/registrations.h"
#include "install/setup_choices.h"
#include "install/shortcuts.h"

namespace install {

namespace {

constexpr char kCompletedText[] = "Установка Vellamix завершена.\r\n\r\nСпасибо за интерес к Vellamix.";

// The busy cursor for the driver's run; the default cursor comes back however the run ends.
class BusyCursor {
 public:
  explicit BusyCursor(InstallWindow& window) : window_(window) { window_.SetBusyCursor(true); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
  ~BusyCursor() { window_.SetBusyCursor(false); }

 private:
  InstallWindow& window_;  // the window whose cursor is set
};

void Advance(InstallWindow& window) { window.SetProgressPosition(window.ProgressPosition() + kProgressStep); }

}  // namespace

void RunInstallation(const SetupChoices& choices, InstallWindow& window) {
  window.ShowProgressBar();
  {
    BusyCursor busy(window);
    InstallUninstaller(choices, window);
    Advance(window);
    if (choices.ComponentChecked(SetupChoices::kArchiver)) InstallArchiver(choices, window);
    Advance(window);
    if (choices.ComponentChecked(SetupChoices::kHelp)) {
      InstallHelpFile(choices, window);
      Advance(window);
      InstallHelpContents(choices, window);
      Advance(window);
    }
    if (choices.ComponentChecked(SetupChoices::kConsoleUnpacker)) InstallConsoleUnpacker(choices, window);
    Advance(window);
    CreateChosenShortcuts(choices, window.OwnerWindow(), window.Observer());
    Advance(window);
    RegisterInstallation(choices, window.ProductKey(), window.Observer());
  }
  if (window.ShowMessage(kCompletedText, MB_OK | MB_ICONINFORMATION) == IDOK) window.CloseWizard();
}

}  // namespace install
