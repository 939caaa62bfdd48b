// TReplaceForm: asks, during an extraction, whether an extracted file replaces the file of its
// name that is there: the file's path (and that it is read-only, when it is), the sizes and dates
// of the file there and of the entry, and the answers Да (replace it), Да для всех (it and every
// other one of this extraction), Нет (keep it, leave the entry out), Нет для всех, Переименовать
// (write the entry beside it under a numbered name) and Отмена (stop the extraction; Esc and the
// close box too).
#pragma once

#include "product/cli/operation_listener.h"
#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/label.h"

namespace window {

class TReplaceForm : public vcl::TForm {
 public:
  explicit TReplaceForm(const cli::TReplaceQuestion& question);

  vcl::TLabel laPrompt;
  vcl::TLabel laExisting;
  vcl::TLabel laNew;
  vcl::TLabel laQuestion;
  vcl::TButton btnYes;
  vcl::TButton btnYesToAll;
  vcl::TButton btnNo;
  vcl::TButton btnNoToAll;
  vcl::TButton btnRename;
  vcl::TButton btnCancel;

  // Shows the form modally over owner and gives the answer chosen.
  cli::TReplaceAnswer Ask(HWND owner);
};

}  // namespace window
