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
  TFormProps Form;
  TLabelProps laPrompt;
  TEditProps edFolder;
  TButtonProps btnBrowse;
  TRadioButtonProps rbAll;
  TRadioButtonProps rbSelected;
  TButtonProps btnOK;
  TButtonProps btnCancel;
};

extern const TExtractFormLayout ExtractFormLayout;

}  // namespace window
