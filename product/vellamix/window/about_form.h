// TAboutForm: the about box: the program's icon, its name, the version its version information
// gives, and its publisher.
#pragma once

#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/image.h"
#include "vcl/label.h"

namespace window {

class TAboutForm : public TForm {
 public:
  TAboutForm();

  TImage imgIcon;
  TLabel laName;
  TLabel laVersion;
  TLabel laPublisher;
  TButton btnOK;
};

}  // namespace window
