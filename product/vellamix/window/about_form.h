// TAboutForm: the about box: the program's icon, its name, the version its version information
// gives, and its publisher.
#pragma once

#include "vcl/button.h"
#include "vcl/form.h"
#include "vcl/image.h"
#include "vcl/label.h"

namespace window {

class TAboutForm : public vcl::TForm {
 public:
  TAboutForm();

  vcl::TImage imgIcon;
  vcl::TLabel laName;
  vcl::TLabel laVersion;
  vcl::TLabel laPublisher;
  vcl::TButton btnOK;
};

}  // namespace window
