// TRadioButton: one choice of a group of choices; pressing it checks it and unchecks the other
// radio buttons of its group (the buttons of one container, one after the other in tab order).
#pragma once

#include "vcl/button_control.h"

namespace vcl {

struct TRadioButtonProps {
  int Id = 0;
  TBounds Bounds;
  const char* Caption = "";
  int TabOrder = kNoTabOrder;
  bool Checked = false;
  bool GroupStart = false;  // the first button of its group
};

class TRadioButton : public TButtonControl {
 public:
  TRadioButton(TWinControl& parent, const TRadioButtonProps& props);
};

}  // namespace vcl
