// UnSetUp.exe: the uninstaller that the Uninstall entry starts without arguments. It removes the
// installation the way the setup's "Удалить &все" does, by running the same Remove all: the user
// confirms, the recorded files, the uninstaller's own file and the emptied install folder go, the
// completion is reported, and the record, the product key and the Uninstall entry are deleted.
// Then it removes what still points at the removed archiver (dangling_cleanup.h), which the
// wizard's Remove all leaves in place.
// With /S (the entry's quiet command) it asks nothing and shows no box; what stops it goes to
// standard error. To delete its own file it hands the work to a copy of itself (self_removal.h);
// the original then ends at once with 0, and the copy's outcome is its own exit code.
#include <windows.h>

#include <exception>

#include "install/exit_codes.h"
#include "install/install_window.h"
#include "install/remove_all.h"
#include "install/setup_messages.h"
#include "product/unsetup/dangling_cleanup.h"
#include "product/unsetup/self_removal.h"
#include "product/unsetup/uninstaller_switches.h"
#include "win/command_line.h"
#include "win/error_box_text.h"
#include "win/standard_error.h"

namespace unsetup {

using namespace install;
using namespace win;

namespace {

// Remove all without a window: message boxes have no owner, and the program ends on its own
// after the removal, so there is nothing to close. A quiet run shows no box: it answers Yes to
// the question and OK to the rest by itself.
class UninstallerWindow : public RemovalWindow {
 public:
  explicit UninstallerWindow(bool quiet) : quiet_(quiet) {}

  HWND OwnerWindow() const override { return nullptr; }
  void CloseWizard() override {}
  int ShowMessage(const std::string& text, UINT style) override {
    if (!quiet_) return RemovalWindow::ShowMessage(text, style);
    return (style & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
  }

 private:
  bool quiet_;  // /S was given
};

// Says what stopped the uninstaller: on standard error and, unless quiet, in the standard error
// box (the message by the error-box text rule, the setup's caption, one OK button, the stop icon).
void Report(const std::string& message, bool quiet) {
  WriteStandardErrorLine(message);
  if (!quiet) MessageBoxA(nullptr, ErrorBoxText(message).c_str(), kSetupCaption, MB_OK | MB_ICONSTOP);
}

// Runs Remove all; gives the exit code, and sets completed when the removal ran to its end.
int RunRemoval(bool quiet, bool& completed) {
  UninstallerWindow window(quiet);
  completed = false;
  try {
    const std::string installFolder = RecordedInstallFolder();
    switch (RemoveAll(window)) {
      case TRemoveAllResult::kCompleted:
        completed = true;
        RemoveWhatPointsAtRemovedProgram(installFolder, window.Observer());
        return kExitDone;
      case TRemoveAllResult::kNoRecord:
        return kExitNothingToRemove;
      case TRemoveAllResult::kDeclined:
        return kExitDone;
    }
  } catch (const std::exception& e) {
    Report(e.what(), quiet);
  }
  return kExitFailed;
}

}  // namespace

// Reads the switches and removes the program: from a copy of this program started in a temporary
// folder when it can, else what can go now and the rest at the next restart.
int RunUninstaller() {
  const TUninstallerSwitches switches = ParseUninstallerSwitches(CommandLineArguments(GetCommandLineW()));
  if (!switches.Refusal.empty()) {
    Report(switches.Refusal, switches.Quiet);
    return kExitBadCommandLine;
  }
  bool completed = false;
  if (switches.Original) {
    PrepareRemovalCopy(*switches.Original);
    return RunRemoval(switches.Quiet, completed);
  }
  if (StartRemovalCopy(switches.Quiet)) return kExitDone;
  // No copy could be started: remove what can go now, the rest at the next restart.
  const int exitCode = RunRemoval(switches.Quiet, completed);
  if (completed) ScheduleInPlaceRemoval();
  return exitCode;
}

}  // namespace unsetup

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return unsetup::RunUninstaller(); }
