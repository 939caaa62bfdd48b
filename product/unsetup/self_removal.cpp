// The two phases of the uninstaller's self-removal; see the header.
#include "product/unsetup/self_removal.h"

#include <vector>

#include "product/unsetup/uninstaller_switches.h"
#include "win/unique_handle.h"

namespace unsetup {

using namespace win;

namespace {

// GetModuleFileNameA truncates a path that does not fit and then returns the buffer's size. A
// length below the size means the whole path fit, so the buffer doubles (261, 522, ...) until it
// does.
std::string OwnPath() {
  std::vector<char> buffer(MAX_PATH + 1);
  for (;;) {
    DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

std::string TempFolder() {
  char buffer[MAX_PATH + 1] = {};
  // GetTempPathA ends the folder with a backslash, so the file name can be appended directly.
  DWORD length = GetTempPathA(sizeof buffer, buffer);
  return std::string(buffer, length);
}

}  // namespace

bool StartRemovalCopy(bool quiet) {
  const std::string temp = TempFolder();
  // The process id keeps two uninstallers from writing the same copy: process 4242 writes
  // "VellamixUninstall-4242.exe".
  const std::string copy = temp + "VellamixUninstall-" + std::to_string(GetCurrentProcessId()) + ".exe";
  if (!CopyFileA(OwnPath().c_str(), copy.c_str(), FALSE)) return false;
  // Clears any read-only attribute the copy took over from the original.
  SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_NORMAL);

  TKernelHandle self;
  if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), self.Put(), SYNCHRONIZE, TRUE,
                       0)) {
    DeleteFileA(copy.c_str());
    return false;
  }
  std::string commandLine = "\"" + copy + "\" " + kRemovalSwitch + " " +
                            std::to_string(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(self.Get()))) +
                            (quiet ? std::string(" ") + kQuietSwitch : std::string());
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Handle inheritance must be on, or the handle passed on the command line would mean nothing in
  // the child.
  if (!CreateProcessA(copy.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, temp.c_str(), &startup,
                      &process)) {
    DeleteFileA(copy.c_str());
    return false;
  }
  // The original does not wait for the copy, so both of its handles go at once.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

void PrepareRemovalCopy(HANDLE original) {
  TKernelHandle process(original);
  // The result is not checked: after the wait times out, the removal goes ahead anyway.
  WaitForSingleObject(process.Get(), kOriginalExitWaitMs);
  MoveFileExA(OwnPath().c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

void ScheduleInPlaceRemoval() {
  const std::string self = OwnPath();
  MoveFileExA(self.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  // "C:\X\Vellamix\UnSetUp.exe" gives "C:\X\Vellamix". The folder is scheduled after the file, so
  // at restart the file goes first and the folder can then be removed if it is empty.
  const std::string folder = self.substr(0, self.find_last_of('\\'));
  MoveFileExA(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

}  // namespace unsetup
