// The layout of the help view: a window the user resizes, filled by the read-only text.
#pragma once

#include "vcl/form.h"
#include "vcl/rich_edit.h"

namespace window {

struct THelpFormLayout {
  TFormProps Form;
  TRichEditProps reText;
};

extern const THelpFormLayout HelpFormLayout;

}  // namespace window
