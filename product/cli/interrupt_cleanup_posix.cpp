// The interruptions on Linux: SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE and SIGXFSZ, whose handler removes the
// registered files by their names in their open folders and raises the signal again.
#include <fcntl.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <csignal>

#include "product/cli/interrupt_cleanup_platform.h"

namespace cli {

namespace {

void (*onInterruptCall)() = nullptr;  // what every handled interruption calls first

extern "C" void OnInterruptSignal(int signal) {
  onInterruptCall();
  raise(signal);  // the handler was reset on entry, so the signal takes its default action
}

}  // namespace

const std::string& RegisteredName(const std::string& name, const std::string&) { return name; }

void RemoveRegisteredFile(TFileHandle::Handle folder, const char* registeredName) {
  unlinkat(folder, registeredName, 0);
}

void WaitAMillisecond() {
  const struct timespec pause{0, 1000000};
  nanosleep(&pause, nullptr);
}

void InstallInterruptHandlers(void (*onInterrupt)()) {
  static const bool installed = [onInterrupt] {
    onInterruptCall = onInterrupt;
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ}) {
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

void KeepInterruptsFromThisThread() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal);
  pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

}  // namespace cli
