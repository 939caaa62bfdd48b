// What the install driver and Remove all see of a run without a user: the choices the switches
// made (TSwitchChoices), and a window (TUnattendedWindow) that answers its own questions and
// writes them to the log, that reports every change to the log, and whose progress is the
// progress window under /SILENT and nothing at all under /VERYSILENT. The steps and the driver
// are the wizard's own; only these two stand where the wizard form stands.
#pragma once

#include <memory>
#include <string>

#include "archive/compress.h"
#include "install/install_window.h"
#include "install/setup_choices.h"
#include "setup/progress_form.h"
#include "setup/setup_log.h"
#include "setup/setup_switches.h"
#include "win/registry.h"

namespace setup {

// The switches as SetupChoices; the install folder is /DIR or, without it, the wizard's default.
class TSwitchChoices : public install::SetupChoices {
 public:
  explicit TSwitchChoices(const TSetupSwitches& switches);

  std::string InstallPath() const override { return installPath_; }
  bool ComponentChecked(Component item) const override { return switches_.Components[item]; }
  bool ExplorerIntegrationChecked(ExplorerItem item) const override {
    return switches_.ExplorerIntegration[item];
  }
  int ShortcutLocation() const override { return switches_.ShortcutLocation; }
  bool DesktopShortcut() const override { return switches_.DesktopShortcut; }

 private:
  const TSetupSwitches& switches_;  // the command line read
  std::string installPath_;         // /DIR, or the default install path
};

class TUnattendedWindow : public install::InstallWindow {
 public:
  // progress: the progress window (/SILENT), or null (/VERYSILENT).
  TUnattendedWindow(TSetupLog& log, std::unique_ptr<TProgressForm> progress);

  HWND OwnerWindow() const override;
  // Nothing to close: the run ends when the driver or Remove all returns.
  void CloseWizard() override {}
  // Writes the message to the log and answers it: Yes to a question, else OK.
  int ShowMessage(const std::string& text, UINT style) override;
  install::InstallObserver& Observer() override { return log_; }

  void ShowProgressBar() override;
  int ProgressPosition() const override { return position_; }
  void SetProgressPosition(int position) override;
  void SetBusyCursor(bool busy) override;
  // The product key of the current user, opened (and created) when the first step asks for it.
  win::TRegIniFile& ProductKey() override;
  archive::TCompress& SetupArchive() override { return archive_; }

 private:
  TSetupLog& log_;                           // where messages and changes go
  std::unique_ptr<TProgressForm> progress_;  // the progress window, or none
  int position_ = 0;                         // the driver's progress position
  std::unique_ptr<win::TRegIniFile> productKey_;  // the product key once asked for
  archive::TCompress archive_;                        // the archive component of the run
};

}  // namespace setup
