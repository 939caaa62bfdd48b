// The registry of temporary files, shared by both platforms; the handlers that empty it on an
// interruption are the platforms' own (interrupt_cleanup_posix.cpp, interrupt_cleanup_windows.cpp).
#include "product/cli/interrupt_cleanup.h"

#include <atomic>
#include <cstring>

#include "product/cli/interrupt_cleanup_platform.h"
#include "rtl/exception.h"

namespace cli {

using namespace rtl;

namespace {

// Temporary files open at one time: the archive or file being written, and those of the entries
// that workers have in hand (their number is bounded well below this, see ordered_jobs.h).
constexpr int kSlots = 256;
constexpr size_t kNameCapacity = 1024;   // bytes of a registered name, its terminator included
// How long an interruption waits at most for creations under way to be registered: they take a
// few system calls, so this is only reached by a file system that hangs.
constexpr int kMostCreationWaits = 1000;  // waits of a millisecond

// One registered file.
struct TSlot {
  std::atomic<bool> taken{false};  // claimed by a registration
  std::atomic<bool> ready{false};  // folder and name are complete: the handler may use them
  TFileHandle::Handle folder{};    // Linux: the open folder that holds the file
  char name[kNameCapacity] = {};   // Linux: the file's name in that folder; Windows: its full path
};

TSlot slots[kSlots];
std::atomic<bool> interrupted{false};      // an interruption has begun: no new temporary files
std::atomic<int> creationsUnderWay{0};     // worker threads between creating and registering a file
thread_local bool isWorkerThread = false;  // the calling thread counts its creations

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler reads the slots");
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the count of creations");

void RemoveRegisteredFiles() {
  interrupted.store(true);
  for (int wait = 0; wait < kMostCreationWaits && creationsUnderWay.load() != 0; ++wait) WaitAMillisecond();
  for (TSlot& slot : slots)
    if (slot.ready.load()) RemoveRegisteredFile(slot.folder, slot.name);
}

}  // namespace

void BecomeWorkerThread() {
  isWorkerThread = true;
  KeepInterruptsFromThisThread();
}

TCreatingTemporary::TCreatingTemporary() {
  if (!isWorkerThread) return;
  creationsUnderWay.fetch_add(1);
  counted_ = true;
  if (interrupted.load()) {
    creationsUnderWay.fetch_sub(1);
    counted_ = false;
    throw Exception("Interrupted: no new temporary file is made");
  }
}

TCreatingTemporary::~TCreatingTemporary() {
  if (counted_) creationsUnderWay.fetch_sub(1);
}

TRemoveOnInterrupt::TRemoveOnInterrupt(TFileHandle::Handle folder, const std::string& name, const std::string& path) {
  const std::string& text = RegisteredName(name, path);
  if (text.size() >= kNameCapacity) throw Exception("Temporary file name too long: \"" + path + "\"");
  InstallInterruptHandlers(RemoveRegisteredFiles);
  for (int i = 0; i < kSlots; ++i) {
    bool expected = false;
    if (!slots[i].taken.compare_exchange_strong(expected, true)) continue;
    slots[i].folder = folder;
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

}  // namespace cli
