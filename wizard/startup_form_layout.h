// The layout of the start-up notice: a small dialog with the moving clip at the left and a
// two-line request to wait beside it.
#pragma once

#include "vcl/animate.h"
#include "vcl/form.h"
#include "vcl/label.h"

namespace wizard {

struct TStartUpFormLayout {
  vcl::TFormProps Form;
  vcl::TLabelProps laStartupMessage;
  vcl::TAnimateProps Animate1;
};

extern const TStartUpFormLayout kStartUpFormLayout;

}  // namespace wizard
