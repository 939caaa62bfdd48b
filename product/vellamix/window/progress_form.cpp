// See progress_form.h.
#include "product/vellamix/window/progress_form.h"

#include "product/vellamix/window/progress_form_layout.h"

TProgressForm::TProgressForm(const std::string& action)
    : TForm("TProgressForm", ProgressFormLayout.Form),
      laAction(*this, ProgressFormLayout.laAction),
      laEntry(*this, ProgressFormLayout.laEntry),
      pbProgress(*this, ProgressFormLayout.pbProgress),
      laPercent(*this, ProgressFormLayout.laPercent),
      btnCancel(*this, ProgressFormLayout.btnCancel) {
  laAction.SetCaption(action);
  laPercent.SetCaption("0%");
  btnCancel.OnClick = [this] { btnCancelClick(); };
}

void TProgressForm::btnCancelClick() {
  if (progress_ != nullptr) progress_->Cancel();
  btnCancel.SetEnabled(false);
  laEntry.SetCaption("Прерывание...");
}

void TProgressForm::ShowProgress() {
  if (progress_ == nullptr) return;
  const TJobProgress::TSnapshot now = progress_->Snapshot();
  if (!progress_->Cancelled()) laEntry.SetCaption(now.Entry);
  pbProgress.SetPosition(now.Percent);
  laPercent.SetCaption(std::to_string(now.Percent) + "%");
}

bool TProgressForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case kJobProgressChanged:
      ShowProgress();
      return true;
    case kJobFinished:
      ModalResult = mrOk;
      return true;
    default:
      return TForm::HandleMessage(message, wParam, lParam, result);
  }
}
