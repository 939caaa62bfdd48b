// TProgressForm: the progress window of a job: what the job does, the entry it works on, the
// percentage of the whole job as a bar and as a number, and Cancel, which asks the job to stop
// (the window stays until the job has stopped; Esc and the close box do the same). Told that the
// progress changed, it shows it a moment later, so that a job of many small entries, which changes
// it all the time, cannot keep the window's queue so full that the user's clicks and keys wait.
// It asks the user the job's questions (the replace form) and ends its modal state when told that
// the job has finished.
#pragma once

#include <string>

#include "product/vellamix/window/job_progress.h"
#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/label.h"
#include "vcl/progress_bar.h"

namespace window {

class TProgressForm : public vcl::TForm {
 public:
  // action says what the job does ("Упаковка файлов в архив ...").
  explicit TProgressForm(const std::string& action);

  vcl::TLabel laAction;
  vcl::TLabel laEntry;
  vcl::TProgressBar pbProgress;
  vcl::TLabel laPercent;
  vcl::TButton btnCancel;

  // The progress shown; set before the job starts.
  void SetProgress(TJobProgress& progress) { progress_ = &progress; }

  void btnCancelClick();
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void ShowProgress();
  // Asks the user the question the job waits on and hands the answer back.
  void AskQuestion();

  TJobProgress* progress_ = nullptr;  // the job's progress
  bool refreshPending_ = false;       // the refresh timer runs
};

}  // namespace window
