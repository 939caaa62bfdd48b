// Message boxes with the setup's caption.
#include "install/setup_messages.h"

int SetupMessageBox(HWND owner, const std::string& text, UINT style) {
  return MessageBoxA(owner, text.c_str(), kSetupCaption, style);
}
