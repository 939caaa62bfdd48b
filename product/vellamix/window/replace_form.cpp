// See replace_form.h.
#include "product/vellamix/window/replace_form.h"

#include "product/vellamix/window/entry_columns.h"
#include "product/vellamix/window/replace_form_layout.h"

using namespace cli;
using namespace vcl;

namespace window {

namespace {

// "1 234 байт, 17.12.2026 08:30" for a size and an MS-DOS date-time.
std::string SizeAndDate(int64_t size, int32_t fileDate) {
  // Builds one size-and-date line; the existing file's line and the entry's line both come from
  // here, so the two read alike.
  return GroupedNumber(size) + " байт, " + FileDateText(fileDate);
}

}  // namespace

// Each control is built from its props in kReplaceFormLayout, which already carries the button
// captions, modal results and the fixed question; only the three lines that depend on question are
// set below.
TReplaceForm::TReplaceForm(const TReplaceQuestion& question)
    : TForm("TReplaceForm", kReplaceFormLayout.Form),
      laPrompt(*this, kReplaceFormLayout.laPrompt),
      laExisting(*this, kReplaceFormLayout.laExisting),
      laNew(*this, kReplaceFormLayout.laNew),
      laQuestion(*this, kReplaceFormLayout.laQuestion),
      btnYes(*this, kReplaceFormLayout.btnYes),
      btnYesToAll(*this, kReplaceFormLayout.btnYesToAll),
      btnNo(*this, kReplaceFormLayout.btnNo),
      btnNoToAll(*this, kReplaceFormLayout.btnNoToAll),
      btnRename(*this, kReplaceFormLayout.btnRename),
      btnCancel(*this, kReplaceFormLayout.btnCancel) {
  // The read-only case changes only the opening words; the path sits between «» quotes, and the
  // label wraps onto a second line when it is long.
  laPrompt.SetCaption((question.ExistingReadOnly ? "Файл только для чтения «" : "Файл «") + question.Path +
                      "» уже существует.");
  laExisting.SetCaption("Существующий файл: " + SizeAndDate(question.ExistingSize, question.ExistingDate));
  laNew.SetCaption("Файл из архива: " + SizeAndDate(question.NewSize, question.NewDate));
}

// Maps the modal result of the closing button to an answer; mrCancel, and any result not listed
// here, gives Quit, so every way of closing the form ends in one of the six answers.
TReplaceAnswer TReplaceForm::Ask(HWND owner) {
  switch (ShowModal(owner)) {
    case mrReplace: return TReplaceAnswer::Replace;
    case mrReplaceAll: return TReplaceAnswer::ReplaceAll;
    case mrKeep: return TReplaceAnswer::Keep;
    case mrKeepAll: return TReplaceAnswer::KeepAll;
    case mrRename: return TReplaceAnswer::Rename;
    default: return TReplaceAnswer::Quit;
  }
}

}  // namespace window
