// The layout of the progress window: what is being done, the entry worked on, the bar with its
// percentage, and Cancel.
#pragma once

#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/label.h"
#include "vcl/progress_bar.h"

namespace window {

struct TProgressFormLayout {
  vcl::TFormProps Form;
  vcl::TLabelProps laAction;
  vcl::TLabelProps laEntry;
  vcl::TProgressBarProps pbProgress;
  vcl::TLabelProps laPercent;
  vcl::TButtonProps btnCancel;
};

extern const TProgressFormLayout kProgressFormLayout;

}  // namespace window
