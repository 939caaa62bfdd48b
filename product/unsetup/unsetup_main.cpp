// UnSetUp.exe: the uninstaller that the Uninstall entry starts without arguments. It removes the
// installation the way the setup's "Удалить &все" does, by running the same Remove all: the user
// confirms, the recorded files, the uninstaller's own file and the emptied install folder go, the
// completion is reported, and the record, the product key and the Uninstall entry are deleted.
// To delete its own file it hands the work to a copy of itself (self_removal.h).
#include <windows.h>

#include "install/install_window.h"
#include "install/remove_all.h"
#include "install/setup_messages.h"
#include "product/unsetup/self_removal.h"
#include "rtl/exception.h"
#include "win/error_box_text.h"

namespace {

// Remove all without a window: message boxes have no owner, and the program ends on its own
// after the removal, so there is nothing to close.
class UninstallerWindow : public RemovalWindow {
 public:
  HWND OwnerWindow() const override { return nullptr; }
  void CloseWizard() override {}
};

// The standard error box: the message by the error-box text rule, the setup's caption, one OK
// button and the stop icon.
void ShowErrorBox(const std::string& message) {
  MessageBoxA(nullptr, ErrorBoxText(message).c_str(), kSetupCaption, MB_OK | MB_ICONSTOP);
}

// True when the removal ran to its end.
bool RunRemoval() {
  UninstallerWindow window;
  try {
    return RemoveAll(window) == TRemoveAllResult::kCompleted;
  } catch (const Exception& e) {
    ShowErrorBox(e.Message());
  } catch (const std::exception& e) {
    ShowErrorBox(e.what());
  }
  return false;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (const auto original = RemovalPhaseHandle(GetCommandLineA())) {
    PrepareRemovalCopy(*original);
    RunRemoval();
    return 0;
  }
  if (StartRemovalCopy()) return 0;
  // No copy could be started: remove what can go now, the rest at the next restart.
  if (RunRemoval()) ScheduleInPlaceRemoval();
  return 0;
}
