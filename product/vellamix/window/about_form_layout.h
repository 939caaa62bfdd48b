// The layout of the about box: the program's icon beside its name, version and publisher, and OK.
#pragma once

#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/image.h"
#include "vcl/label.h"

namespace window {

struct TAboutFormLayout {
  TFormProps Form;
  TImageProps imgIcon;
  TLabelProps laName;
  TLabelProps laVersion;
  TLabelProps laPublisher;
  TButtonProps btnOK;
};

extern const TAboutFormLayout AboutFormLayout;

}  // namespace window
