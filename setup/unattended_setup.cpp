// The unattended run, in order: the log is opened, the code page checked, an installation looked
// for (when installing), and then the install driver or Remove all runs with the window of the
// run. Any error they raise ends the run with kExitFailed; the log holds every change made before.
#include "setup/unattended_setup.h"

#include <windows.h>

#include <exception>

#include "facts/product_facts.h"
#include "install/exit_codes.h"
#include "install/install_driver.h"
#include "install/installed_record.h"
#include "install/path_routines.h"
#include "install/remove_all.h"
#include "setup/code_page_gate.h"
#include "setup/setup_log.h"
#include "setup/unattended_window.h"
#include "win/standard_error.h"

using namespace install;
using namespace win;

namespace setup {

namespace {

constexpr char kInstallingText[] = "Установка Vellamix...";
constexpr char kRemovingText[] = "Удаление Vellamix...";
constexpr char kAlreadyInstalledText[] =
    "Vellamix is already installed (the wizard would open its maintenance page): remove it first with "
    "/REMOVE.";
constexpr char kNothingToRemoveText[] = "No installation of Vellamix is recorded: there is nothing to remove.";

// Says why the run stops: on standard error and in the log. Gives the exit code.
int Stop(TSetupLog& log, const std::string& text, int exitCode) {
  log.Line(text);
  WriteStandardErrorLine(OneLine(text));
  return exitCode;
}

std::string ErrorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown error";
  }
}

// The installation or removal itself, once the log is open.
int Run(const TSetupSwitches& switches, TSetupLog& log) {
  const bool removing = switches.Action == TSetupAction::kRemove;
  const unsigned codePage = GetACP();
  if (codePage != kSetupCodePage) return Stop(log, CodePageRefusalText(codePage), kExitCodePageRefused);
  if (!removing && InstallationRecorded()) return Stop(log, kAlreadyInstalledText, kExitAlreadyInstalled);

  std::unique_ptr<TProgressForm> progress;
  if (switches.Quietness == TQuietness::kSilent)
    progress = std::make_unique<TProgressForm>(removing ? kRemovingText : kInstallingText, !removing);
  TUnattendedWindow window(log, std::move(progress));
  try {
    if (removing) {
      if (RemoveAll(window) == TRemoveAllResult::kNoRecord) return Stop(log, kNothingToRemoveText, kExitNothingToRemove);
    } else {
      const TSwitchChoices choices(switches);
      log.Line("install folder: " + AddBackslash(choices.InstallPath()));
      RunInstallation(choices, window);
    }
  } catch (...) {
    return Stop(log, "failed: " + ErrorText(std::current_exception()), kExitFailed);
  }
  return kExitDone;
}

}  // namespace

int RunWithSwitches(const TSetupSwitches& switches) {
  switch (switches.Action) {
    case TSetupAction::kUsage:
      MessageBoxA(nullptr, kSetupUsageText, kSetupCaption, MB_OK | MB_ICONINFORMATION);
      return kExitDone;
    case TSetupAction::kRefused:
      WriteStandardErrorLine(switches.Refusal);
      if (switches.Quietness == TQuietness::kShown)
        MessageBoxA(nullptr, (switches.Refusal + "\r\n\r\n" + kSetupUsageText).c_str(), kSetupCaption,
                    MB_OK | MB_ICONERROR);
      return kExitBadCommandLine;
    default:
      break;
  }

  TSetupLog log;
  try {
    if (!switches.LogPath.empty()) log.Open(switches.LogPath);
  } catch (const std::exception& e) {
    WriteStandardErrorLine(e.what());
    return kExitBadCommandLine;
  }
  log.Line(std::string("Vellamix setup: ") + (switches.Action == TSetupAction::kRemove ? "removal" : "installation") +
           (switches.Quietness == TQuietness::kSilent ? ", /SILENT" : ", /VERYSILENT"));
  int exitCode = kExitFailed;
  try {
    exitCode = Run(switches, log);
  } catch (...) {
    exitCode = Stop(log, "failed: " + ErrorText(std::current_exception()), kExitFailed);
  }
  log.Line("exit code: " + std::to_string(exitCode));
  return exitCode;
}

}  // namespace setup
