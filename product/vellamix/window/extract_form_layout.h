// The layout of the extract form: the target folder with its browse button, the choice between
// every entry and the selected ones, OK and Cancel.
#pragma once

#include "vcl/button.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/label.h"
#include "vcl/radio_button.h"

namespace window {

struct TExtractFormLayout {
  vcl::TFormProps Form;
  vcl::TLabelProps laPrompt;
  vcl::TEditProps edFolder;
  vcl::TButtonProps btnBrowse;
  vcl::TRadioButtonProps rbAll;
  vcl::TRadioButtonProps rbSelected;
  vcl::TButtonProps btnOK;
  vcl::TButtonProps btnCancel;
};

extern const TExtractFormLayout kExtractFormLayout;

}  // namespace window
