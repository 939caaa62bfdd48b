// The layout of the properties box: the list of fields and OK below it.
#pragma once

#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/list_view.h"

namespace window {

struct TPropertiesFormLayout {
  vcl::TFormProps Form;
  vcl::TListViewProps lvFields;
  vcl::TButtonProps btnOK;
};

extern const TPropertiesFormLayout kPropertiesFormLayout;

}  // namespace window
