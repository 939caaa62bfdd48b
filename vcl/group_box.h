// TGroupBox: a framed group with a caption that holds other controls.
#pragma once

#include "vcl/win_control.h"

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
