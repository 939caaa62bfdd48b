// TProgressForm: the one window of a /SILENT run: the setup's caption, a line saying what runs,
// and a progress bar over the install driver's range. The run dispatches no messages while it
// works, so every change is painted at once (Update).
#pragma once

#include <string>

#include "vcl/form.h"
#include "vcl/label.h"
#include "vcl/progress_bar.h"

namespace setup {

class TProgressForm : public vcl::TForm {
 public:
  // A form that says message; the bar is shown only when showBar.
  TProgressForm(const std::string& message, bool showBar);

  vcl::TLabel laMessage;
  vcl::TProgressBar PB;

  // Completes the form's creation, shows it and paints it.
  void ShowNow();
  void SetPosition(int position);
};

}  // namespace setup
