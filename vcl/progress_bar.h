// TProgressBar: the system's progress bar over a range of positions.
#pragma once

#include "vcl/win_control.h"

namespace vcl {

struct TProgressBarProps {
  int Id = 0;
  TBounds Bounds;
  int TabOrder = kNoTabOrder;
  int Min = 0;
  int Max = 100;
  bool Visible = true;
};

class TProgressBar : public TWinControl {
 public:
  TProgressBar(TWinControl& parent, const TProgressBarProps& props);

  int Position() const;
  void SetPosition(int position);
};

}  // namespace vcl
