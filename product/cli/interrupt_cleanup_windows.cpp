// The interruptions on Windows: a console's Ctrl-C, Ctrl-Break or close, whose handler removes
// the registered files by their full paths and lets the default handling end the program.
#include <windows.h>

#include "product/cli/interrupt_cleanup_platform.h"
#include "win/wide_text.h"

namespace cli {

using namespace win;

namespace {

void (*onInterruptCall)() = nullptr;  // what every handled interruption calls first

BOOL WINAPI OnConsoleControl(DWORD) {
  onInterruptCall();
  return FALSE;  // the default handling ends the program
}

}  // namespace

const std::string& RegisteredName(const std::string&, const std::string& path) { return path; }

void RemoveRegisteredFile(TFileHandle::Handle, const char* registeredName) { DeleteFileW(Utf8ToWide(registeredName).c_str()); }

void WaitAMillisecond() { Sleep(1); }

void InstallInterruptHandlers(void (*onInterrupt)()) {
  static const bool installed = [onInterrupt] {
    onInterruptCall = onInterrupt;
    return SetConsoleCtrlHandler(OnConsoleControl, TRUE) != 0;
  }();
  (void)installed;
}

void KeepInterruptsFromThisThread() {}  // a console's control events come on a thread of their own

}  // namespace cli
