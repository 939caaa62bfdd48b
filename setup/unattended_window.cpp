// See unattended_window.h.
#include "setup/unattended_window.h"

#include "facts/product_facts.h"
#include "vcl/screen_cursor.h"
#include "wizard/default_install_path.h"

using namespace vcl;
using namespace win;

namespace setup {

// The install folder is fixed here once: /DIR as given, or the wizard's default under Program
// Files when /DIR is empty. switches_ is a reference, so the TSetupSwitches must outlive this
// object.
TSwitchChoices::TSwitchChoices(const TSetupSwitches& switches)
    : switches_(switches),
      installPath_(switches.InstallPath.empty() ? wizard::DefaultInstallPath(wizard::GetProgramFilesDir())
                                                : switches.InstallPath) {}

TUnattendedWindow::TUnattendedWindow(TSetupLog& log, std::unique_ptr<TProgressForm> progress)
    : log_(log), progress_(std::move(progress)) {
  if (progress_) progress_->ShowNow();
}

HWND TUnattendedWindow::OwnerWindow() const { return progress_ ? progress_->Handle() : nullptr; }

int TUnattendedWindow::ShowMessage(const std::string& text, UINT style) {
  log_.Line("message: " + text);
  // No user answers: a Yes/No box gets IDYES, any other style IDOK.
  return (style & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
}

void TUnattendedWindow::ShowProgressBar() {
  if (progress_) progress_->PB.Show();
}

void TUnattendedWindow::SetProgressPosition(int position) {
  // Kept even without a progress window, so ProgressPosition gives the driver back what it last
  // set.
  position_ = position;
  if (progress_) progress_->SetPosition(position);
}

void TUnattendedWindow::SetBusyCursor(bool busy) {
  // Only with the progress window (/SILENT); under /VERYSILENT the cursor stays as it is.
  if (progress_) Screen.SetCursor(busy ? TCursor::crHourGlass : TCursor::crDefault);
}

TRegIniFile& TUnattendedWindow::ProductKey() {
  // Opened on the first call and reused after, so every step writes through one TRegIniFile.
  if (!productKey_) productKey_ = std::make_unique<TRegIniFile>(kProductKeyPath);
  return *productKey_;
}

}  // namespace setup
