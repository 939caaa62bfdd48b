// TGroupBox: a framed group with a caption that holds other controls.
#pragma once

#include "vcl/win_control.h"

namespace vcl {

struct TGroupBoxProps {
  int Id = 0;
  TBounds Bounds;
  const char* Caption = "";
  int TabOrder = kNoTabOrder;
};

class TGroupBox : public TWinControl {
 public:
  TGroupBox(TWinControl& parent, const TGroupBoxProps& props);
};

}  // namespace vcl
