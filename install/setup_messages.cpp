// Message boxes with the setup's caption, and the window's default way of showing them.
#include "install/setup_messages.h"

#include "install/install_window.h"

namespace install {

int SetupMessageBox(HWND owner, const std::string& text, UINT style) {
  return MessageBoxA(owner, text.c_str(), kSetupCaption, style);
}

int RemovalWindow::ShowMessage(const std::string& text, UINT style) {
  return SetupMessageBox(OwnerWindow(), text, style);
}

}  // namespace install
