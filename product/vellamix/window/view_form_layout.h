// The layout of the text view: a window the user resizes, filled by the read-only text.
#pragma once

#include "vcl/form.h"
#include "vcl/rich_edit.h"

namespace window {

struct TViewFormLayout {
  vcl::TFormProps Form;
  vcl::TRichEditProps reText;
};

extern const TViewFormLayout kViewFormLayout;

}  // namespace window
