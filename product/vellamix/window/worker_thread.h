// TWorkerThread: runs one function on a thread of its own and posts a message to a window when
// the function has ended. A failure of the function is kept and raised again by RethrowFailure,
// on the thread that asks; no exception crosses the thread's entry. The thread is waited for
// before the object goes.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>

#include "win/unique_handle.h"

namespace window {

class TWorkerThread {
 public:
  // Starts work; message is posted to notify when it ends. Raises when no thread can be started.
  TWorkerThread(std::function<void()> work, HWND notify, UINT message);
  TWorkerThread(const TWorkerThread&) = delete;
  TWorkerThread& operator=(const TWorkerThread&) = delete;
  ~TWorkerThread() { Wait(); }

  // Returns once the work has ended.
  void Wait();
  // After Wait: raises the work's failure, if it failed.
  void RethrowFailure() const;

 private:
  static unsigned __stdcall Run(void* self);

  std::function<void()> work_;  // what the thread does
  HWND notify_;                 // told when it is done
  UINT message_;                // with this message
  std::exception_ptr failure_;  // the work's failure, if any
  win::TKernelHandle thread_;        // the running thread, until waited for
};

}  // namespace window
