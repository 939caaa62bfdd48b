// The layout of the help view: a window the user resizes, the contents list at its left and the
// read-only text beside it (the form places them as its size changes).
#pragma once

#include "vcl/form.h"
#include "vcl/list_view.h"
#include "vcl/rich_edit.h"

namespace window {

struct THelpFormLayout {
  vcl::TFormProps Form;
  vcl::TListViewProps lvTopics;
  vcl::TRichEditProps reText;
};

extern const THelpFormLayout kHelpFormLayout;

}  // namespace window
