// See console_attach.h. The console's streams are opened as CONIN$ and CONOUT$ and made the
// program's standard handles and the C run-time's standard streams; they stay open for the rest of
// the run, as standard streams do.
#include "product/vellamix/window/console_attach.h"

#include <windows.h>

#include <cstdio>

namespace window {

namespace {

// One standard stream: its handle's number, the C run-time's stream and the console device.
struct TStandardStream {
  DWORD Handle;
  std::FILE* Stream;
  const char* Device;
  const char* Mode;
};

bool Given(DWORD handle) {
  const HANDLE given = GetStdHandle(handle);
  return given != nullptr && given != INVALID_HANDLE_VALUE && GetFileType(given) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void AttachToStartingConsole() {
  const TStandardStream streams[] = {{STD_INPUT_HANDLE, stdin, "CONIN$", "rb"},
                                     {STD_OUTPUT_HANDLE, stdout, "CONOUT$", "wb"},
                                     {STD_ERROR_HANDLE, stderr, "CONOUT$", "wb"}};
  bool missing = false;
  for (const TStandardStream& stream : streams) missing = missing || !Given(stream.Handle);
  if (!missing || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  for (const TStandardStream& stream : streams) {
    if (Given(stream.Handle)) continue;
    const HANDLE console = CreateFileA(stream.Device, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) continue;
    SetStdHandle(stream.Handle, console);
    std::freopen(stream.Device, stream.Mode, stream.Stream);
  }
}

}  // namespace window
