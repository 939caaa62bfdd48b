// See code_page_gate.h. "\r" in the refusal is a single carriage return, as the box shows it.
#include "setup/code_page_gate.h"

#include <windows.h>

#include <cstdio>

namespace setup {

std::string CodePageRefusalText(unsigned codePage) {
  char text[512];
  std::snprintf(text, sizeof text,
                "Current version of Setup designed for use with 1251 code page, but your system use %u code page. "
                "You must get special version of Setup designed for %u code page.\r"
                "Please refer to the manual for more information.\r\rApplication will be terminated.",
                codePage, codePage);
  return text;
}

bool PassCodePageGate() {
  const unsigned codePage = GetACP();
  if (codePage == kSetupCodePage) return true;
  MessageBoxA(nullptr, CodePageRefusalText(codePage).c_str(), "Error", MB_TASKMODAL | MB_ICONERROR);
  return false;
}

}  // namespace setup
