// The layout of the start-up notice: a small dialog with the moving clip at the left and a
// two-line request to wait beside it.
#pragma once

#include "vcl/animate.h"
#include "vcl/form.h"
#include "vcl/label.h"

namespace wizard {

struct TStartUpFormLayout {
  TFormProps Form;
  TLabelProps laStartupMessage;
  TAnimateProps Animate1;
};

extern const TStartUpFormLayout StartUpFormLayout;

}  // namespace wizard
