// See archive_job.h. The job's progress is the command line's progress observer while the worker
// runs, so the library's own progress reports reach the window.
#include "product/vellamix/window/archive_job.h"

#include "product/vellamix/window/progress_form.h"
#include "product/vellamix/window/worker_thread.h"

namespace {

// Installs the job's progress as the library's progress observer for its lifetime.
class TObserverInstallation {
 public:
  explicit TObserverInstallation(TProgressObserver& observer) { SetProgressObserver(&observer); }
  TObserverInstallation(const TObserverInstallation&) = delete;
  TObserverInstallation& operator=(const TObserverInstallation&) = delete;
  ~TObserverInstallation() { SetProgressObserver(nullptr); }
};

}  // namespace

void RunJob(HWND owner, const std::string& action, const std::function<void(TJobProgress&)>& work) {
  TProgressForm form(action);
  form.DoCreate();
  TJobProgress progress(form.Handle());
  form.SetProgress(progress);
  TObserverInstallation installation(progress);
  TWorkerThread worker([&] { work(progress); }, form.Handle(), kJobFinished);
  if (form.ShowModal(owner) != mrOk) progress.Cancel();  // the program is ending: stop the work
  worker.Wait();
  worker.RethrowFailure();
}
