// See worker_thread.h. The thread is started through the C run-time, which prepares its own state
// for every thread that uses it.
#include "product/vellamix/window/worker_thread.h"

#include <process.h>

#include "rtl/exception.h"

using namespace rtl;

namespace window {

TWorkerThread::TWorkerThread(std::function<void()> work, HWND notify, UINT message)
    : work_(std::move(work)), notify_(notify), message_(message) {
  thread_.Reset(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, Run, this, 0, nullptr)));
  if (!thread_) throw Exception("Cannot start a worker thread");
}

void TWorkerThread::Wait() {
  if (!thread_) return;
  WaitForSingleObject(thread_.Get(), INFINITE);
  thread_.Reset();
}

void TWorkerThread::RethrowFailure() const {
  if (failure_) std::rethrow_exception(failure_);
}

unsigned __stdcall TWorkerThread::Run(void* self) {
  auto& worker = *static_cast<TWorkerThread*>(self);
  try {
    worker.work_();
  } catch (...) {
    worker.failure_ = std::current_exception();
  }
  PostMessageW(worker.notify_, worker.message_, 0, 0);
  return 0;
}

}  // namespace window
