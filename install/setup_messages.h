// The setup's message boxes: every question and notice of the installer carries the caption of
// the setup wizard (kSetupCaption) and is owned by the window that asked.
#pragma once

#include <windows.h>

#include <string>

#include "facts/product_facts.h"

namespace install {

// Shows a message box with the setup's caption; returns the button pressed (IDOK, IDYES, ...).
int SetupMessageBox(HWND owner, const std::string& text, UINT style);

}  // namespace install
