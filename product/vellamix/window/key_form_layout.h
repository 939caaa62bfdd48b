// The layout of the key form: the request, the key's edit box, OK and Cancel.
#pragma once

#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/label.h"

namespace window {

struct TKeyFormLayout {
  vcl::TFormProps Form;
  vcl::TLabelProps laPrompt;
  vcl::TEditProps edKey;
  vcl::TButtonProps btnOK;
  vcl::TButtonProps btnCancel;
};

extern const TKeyFormLayout kKeyFormLayout;

}  // namespace window
