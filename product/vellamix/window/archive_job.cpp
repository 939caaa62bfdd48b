// See archive_job.h. While the worker runs, the job's progress is the command line's progress
// observer and the job collects what the library reports, so that both reach the window.
#include "product/vellamix/window/archive_job.h"

#include "product/cli/failure_report.h"
#include "product/vellamix/window/progress_form.h"
#include "product/vellamix/window/worker_thread.h"

namespace {

// Makes the job's progress the library's progress observer, and a collector of the lines the
// library reports its report sink, for the installation's lifetime.
class TLibraryHooks {
 public:
  // The lines are reported by the worker alone, and read once it has ended.
  TLibraryHooks(TProgressObserver& observer, std::vector<std::string>& reports) {
    SetProgressObserver(&observer);
    SetReportSink([&reports](const std::string& line) { reports.push_back(line); });
  }
  TLibraryHooks(const TLibraryHooks&) = delete;
  TLibraryHooks& operator=(const TLibraryHooks&) = delete;
  ~TLibraryHooks() {
    SetReportSink({});
    SetProgressObserver(nullptr);
  }
};

}  // namespace

std::vector<std::string> RunJob(HWND owner, const std::string& action,
                                const std::function<void(TJobProgress&)>& work) {
  TProgressForm form(action);
  form.DoCreate();
  TJobProgress progress(form.Handle());
  form.SetProgress(progress);
  std::vector<std::string> reports;
  TLibraryHooks hooks(progress, reports);
  TWorkerThread worker([&] { work(progress); }, form.Handle(), kJobFinished);
  if (form.ShowModal(owner) != mrOk) progress.Cancel();  // the program is ending: stop the work
  worker.Wait();
  worker.RethrowFailure();
  return reports;
}
