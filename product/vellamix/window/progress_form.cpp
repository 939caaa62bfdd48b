// See progress_form.h.
#include "product/vellamix/window/progress_form.h"

#include "product/vellamix/window/progress_form_layout.h"
#include "product/vellamix/window/replace_form.h"

using namespace cli;
using namespace vcl;

namespace window {

namespace {

// The timer that shows the progress, and how long after a change it does (milliseconds).
constexpr UINT_PTR kRefreshTimer = 1;
// Change messages arriving within this delay are merged into one refresh.
constexpr UINT kRefreshDelay = 100;

}  // namespace

TProgressForm::TProgressForm(const std::string& action)
    : TForm("TProgressForm", kProgressFormLayout.Form),
      laAction(*this, kProgressFormLayout.laAction),
      laEntry(*this, kProgressFormLayout.laEntry),
      pbProgress(*this, kProgressFormLayout.pbProgress),
      laPercent(*this, kProgressFormLayout.laPercent),
      btnCancel(*this, kProgressFormLayout.btnCancel) {
  laAction.SetCaption(action);
  laPercent.SetCaption("0%");
  btnCancel.OnClick = [this] { btnCancelClick(); };
}

void TProgressForm::btnCancelClick() {
  // Cancel only asks: the worker stops at its next entry or codec report, and the window stays
  // open until kJobFinished arrives.
  if (progress_ != nullptr) progress_->Cancel();
  btnCancel.SetEnabled(false);
  laEntry.SetCaption("Прерывание...");
}

void TProgressForm::ShowProgress() {
  if (progress_ == nullptr) return;
  const TJobProgress::TSnapshot now = progress_->Snapshot();
  // Once cancelled, the entry label keeps "Прерывание..." from btnCancelClick instead of the
  // entry's name.
  if (!progress_->Cancelled()) laEntry.SetCaption(now.Entry);
  pbProgress.SetPosition(now.Percent);
  laPercent.SetCaption(std::to_string(now.Percent) + "%");
}

void TProgressForm::AskQuestion() {
  if (progress_ == nullptr) return;
  const std::optional<TReplaceQuestion> question = progress_->Question();
  // None when no question waits; then nothing is asked.
  if (!question) return;
  TReplaceForm form(*question);
  form.DoCreate();
  // Ask runs modally over this window, and Answer hands the choice back to the worker waiting in
  // ReplaceWanted.
  progress_->Answer(form.Ask(Handle()));
}

bool TProgressForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case kJobProgressChanged:
      // Only the first change starts the timer; later ones while it runs are dropped, since
      // ShowProgress takes the latest Snapshot anyway. If SetTimer fails, the progress is shown at
      // once.
      if (!refreshPending_) refreshPending_ = SetTimer(Handle(), kRefreshTimer, kRefreshDelay, nullptr) != 0;
      if (!refreshPending_) ShowProgress();
      return true;
    case WM_TIMER:
      // Other timers belong to the base form.
      if (wParam != kRefreshTimer) return TForm::HandleMessage(message, wParam, lParam, result);
      // The timer is one-shot: it is killed at its first tick, so the next change starts it again.
      KillTimer(Handle(), kRefreshTimer);
      refreshPending_ = false;
      ShowProgress();
      return true;
    case kJobQuestion:
      AskQuestion();
      return true;
    case kJobFinished:
      // Setting ModalResult ends the form's modal state.
      ModalResult = mrOk;
      return true;
    default:
      return TForm::HandleMessage(message, wParam, lParam, result);
  }
}

}  // namespace window
