// TStartUpForm: the start-up notice that asks the user to wait while the wizard prepares itself.
// Its clip starts when the form is created and stops when it is destroyed; the wizard's first
// show hides and destroys it through the program-wide reference StartUpForm.
#pragma once

#include "vcl/animate.h"
#include "vcl/form.h"
#include "vcl/label.h"
#include "wizard/startup_form_layout.h"

namespace wizard {

class TStartUpForm : public vcl::TForm {
 public:
  explicit TStartUpForm(const TStartUpFormLayout& layout = kStartUpFormLayout);

  vcl::TLabel laStartupMessage;
  vcl::TAnimate Animate1;

  void FormCreate();
  void FormDestroy();
};

// The start-up notice while it exists, else null.
extern TStartUpForm* StartUpForm;

// Creates the notice (owned by the application), shows it and paints it at once, before the
// message loop runs. When it cannot be made (its clip cannot be opened), the standard error box
// says why and the setup goes on without the notice.
void ShowStartUpNotice(const TStartUpFormLayout& layout = kStartUpFormLayout);

}  // namespace wizard
