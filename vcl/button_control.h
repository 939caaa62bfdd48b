// TButtonControl: the base of the buttons that hold a check mark (check boxes and radio buttons).
#pragma once

#include "vcl/win_control.h"

namespace vcl {

class TButtonControl : public TWinControl {
 public:
  bool Checked() const;
  void SetChecked(bool checked);

 protected:
  using TWinControl::TWinControl;
};

}  // namespace vcl
