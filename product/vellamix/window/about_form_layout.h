// The layout of the about box: the program's icon beside its name, version and publisher, and OK.
#pragma once

#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/image.h"
#include "vcl/label.h"

namespace window {

struct TAboutFormLayout {
  vcl::TFormProps Form;
  vcl::TImageProps imgIcon;
  vcl::TLabelProps laName;
  vcl::TLabelProps laVersion;
  vcl::TLabelProps laPublisher;
  vcl::TButtonProps btnOK;
};

extern const TAboutFormLayout kAboutFormLayout;

}  // namespace window
