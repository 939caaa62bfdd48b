// RunJob: runs long work (packing, extracting, testing, deleting) on a worker thread while a
// progress window, modal over the owner window, shows how far it has got and offers Cancel. The
// owner window goes on painting and answering meanwhile, but takes no input. The work gives the
// job's progress (job_progress.h) to the operations it runs as their listener. RunJob returns when
// the work has ended, with the lines the operations told meanwhile (the failures of single
// entries and the warnings); a failure that ended the work is raised again here, on the window's
// thread: EJobCancelled, with the count of the entries done before, when the user cancelled.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "product/vellamix/window/job_progress.h"

namespace window {

// The user cancelled the job (or answered a question with Отмена) after done entries were done.
class EJobCancelled : public cli::EOperationCancelled {
 public:
  explicit EJobCancelled(int64_t done) : Done(done) {}
  int64_t Done;  // entries finished without a failure before the job stopped
};

// owner: the window the progress window stands over (null: none); action: what the work does.
std::vector<std::string> RunJob(HWND owner, const std::string& action,
                                const std::function<void(TJobProgress&)>& work);

}  // namespace window
