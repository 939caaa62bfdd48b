// The registry of temporary files and the interruption handlers that remove them.
#include "product/cli/interrupt_cleanup.h"

#include <atomic>
#include <csignal>
#include <cstring>

#include "rtl/exception.h"

#ifndef _WIN32
#include <fcntl.h>
#endif

namespace {

constexpr int kSlots = 4;                // temporary files open at one time (one per writer)
constexpr size_t kNameCapacity = 1024;   // bytes of a registered name, its terminator included

// One registered file.
struct TSlot {
  std::atomic<bool> taken{false};  // claimed by a registration
  std::atomic<bool> ready{false};  // folder and name are complete: the handler may use them
  int folder = -1;                 // Linux: the open folder that holds the file
  char name[kNameCapacity] = {};   // Linux: the file's name in that folder; Windows: its full path
};

TSlot slots[kSlots];

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler reads the slots");

void RemoveRegisteredFiles() {
  for (TSlot& slot : slots) {
    if (!slot.ready.load()) continue;
#ifdef _WIN32
    DeleteFileA(slot.name);
#else
    unlinkat(slot.folder, slot.name, 0);
#endif
  }
}

#ifdef _WIN32
BOOL WINAPI OnConsoleControl(DWORD) {
  RemoveRegisteredFiles();
  return FALSE;  // the default handling ends the program
}

void InstallHandlers() {
  static const bool installed = SetConsoleCtrlHandler(OnConsoleControl, TRUE) != 0;
  (void)installed;
}
#else
extern "C" void OnInterruptSignal(int signal) {
  RemoveRegisteredFiles();
  raise(signal);  // the handler was reset on entry: the signal now ends the program as usual
}

void InstallHandlers() {
  static const bool installed = [] {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) {
      struct sigaction current{};
      if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
      struct sigaction handler{};
      handler.sa_handler = OnInterruptSignal;
      handler.sa_flags = SA_RESETHAND;
      sigemptyset(&handler.sa_mask);
      sigaction(signal, &handler, nullptr);
    }
    return true;
  }();
  (void)installed;
}
#endif

}  // namespace

TRemoveOnInterrupt::TRemoveOnInterrupt(TFileHandle::Handle folder, const std::string& name, const std::string& path) {
#ifdef _WIN32
  (void)folder;
  (void)name;
  const std::string& text = path;
#else
  (void)path;
  const std::string& text = name;
#endif
  if (text.size() >= kNameCapacity) throw Exception("Temporary file name too long: \"" + path + "\"");
  InstallHandlers();
  for (int i = 0; i < kSlots; ++i) {
    bool expected = false;
    if (!slots[i].taken.compare_exchange_strong(expected, true)) continue;
#ifndef _WIN32
    slots[i].folder = folder;
#endif
    std::memcpy(slots[i].name, text.c_str(), text.size() + 1);
    slots[i].ready.store(true);
    slot_ = i;
    return;
  }
  throw Exception("Too many temporary files at once (writing \"" + path + "\")");
}

void TRemoveOnInterrupt::Release() {
  if (slot_ < 0) return;
  slots[slot_].ready.store(false);
  slots[slot_].taken.store(false);
  slot_ = -1;
}
