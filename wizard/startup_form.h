// TStartUpForm: the start-up notice that asks the user to wait while the wizard prepares itself.
// Its clip starts when the form is created and stops when it is destroyed; the wizard's first
// show hides and destroys it through the program-wide reference StartUpForm.
#pragma once

#include "vcl/animate.h"
#include "vcl/form.h"
#include "vcl/label.h"

class TStartUpForm : public TForm {
 public:
  TStartUpForm();

  TLabel laStartupMessage;
  TAnimate Animate1;

  void FormCreate();
  void FormDestroy();
};

// The start-up notice while it exists, else null.
extern TStartUpForm* StartUpForm;
