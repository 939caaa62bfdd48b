// TCheckBox: a check box that toggles itself when pressed.
#pragma once

#include "vcl/button_control.h"

namespace vcl {

struct TCheckBoxProps {
  int Id = 0;
  TBounds Bounds;
  const char* Caption = "";
  int TabOrder = kNoTabOrder;
  bool Checked = false;
};

class TCheckBox : public TButtonControl {
 public:
  TCheckBox(TWinControl& parent, const TCheckBoxProps& props);
};

}  // namespace vcl
