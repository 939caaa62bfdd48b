// InstallWindow: what the install driver and Remove all need from the window that runs them,
// besides the user's choices. The wizard form implements it over its own members (the progress
// bar, its window handle, the product key, the archive component); the uninstaller implements
// the part that Remove all uses without any window of its own; the unattended setup implements
// it with its progress window under /SILENT and with no window at all under /VERYSILENT.
#pragma once

#include <windows.h>

#include <string>

#include "install/install_observer.h"

namespace win { class TRegIniFile; }
namespace archive { class TCompress; }

namespace install {

// The window that owns the message boxes of Remove all, and the way to end the program after it.
class RemovalWindow {
 public:
  virtual ~RemovalWindow() = default;

  // Owner of every message box; may be null (the uninstaller has no window).
  virtual HWND OwnerWindow() const = 0;
  // Ends the program the way its main window's closing does (the wizard: Close).
  virtual void CloseWizard() = 0;
  // Asks or tells the user: a message box with the setup's caption, owned by OwnerWindow(); gives
  // the button pressed. A run without a user answers by itself (Yes to a question, else OK).
  virtual int ShowMessage(const std::string& text, UINT style);
  // Told of every change the steps make (NoObserver unless the run keeps a log).
  virtual InstallObserver& Observer() { return NoObserver(); }
};

// The wizard form as the install driver sees it.
class InstallWindow : public RemovalWindow {
 public:
  // The progress bar PB (range 0..120): shown at the start of the driver, advanced by 20.
  virtual void ShowProgressBar() = 0;
  virtual int ProgressPosition() const = 0;
  virtual void SetProgressPosition(int position) = 0;
  // The screen cursor: busy (hourglass) while the driver runs, the default one afterwards.
  virtual void SetBusyCursor(bool busy) = 0;
  // FProductKey: the product key "\Software\Quistarel\Vellamix\1.0" of the current user, open
  // for the whole run; the installed-components record is written through it.
  virtual win::TRegIniFile& ProductKey() = 0;
  // SetupArchive: the one archive component of the run; every read of the package uses it.
  virtual archive::TCompress& SetupArchive() = 0;
};

}  // namespace install
