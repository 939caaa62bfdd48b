// See archive_job.h. The job's progress is the listener of the operations the worker runs, so
// that their progress and their reports reach the window; nothing is installed for the process.
#include "product/vellamix/window/archive_job.h"

#include "product/vellamix/window/progress_form.h"
#include "product/vellamix/window/worker_thread.h"

using namespace cli;
using namespace vcl;

namespace window {

std::vector<std::string> RunJob(HWND owner, const std::string& action,
                                const std::function<void(TJobProgress&)>& work) {
  TProgressForm form(action);
  form.DoCreate();
  TJobProgress progress(form.Handle());
  form.SetProgress(progress);
  TWorkerThread worker([&] { work(progress); }, form.Handle(), kJobFinished);
  if (form.ShowModal(owner) != mrOk) progress.Cancel();  // the program is ending: stop the work
  worker.Wait();
  try {
    worker.RethrowFailure();
  } catch (const EOperationCancelled&) {
    throw EJobCancelled(progress.Done());
  }
  return progress.Reports();
}

}  // namespace window
