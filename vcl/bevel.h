// TBevel: a lowered line along the top of its area, as separators are drawn: one row in the
// button shadow colour with one row in the highlight colour below it.
#pragma once

#include "vcl/win_control.h"

namespace vcl {

struct TBevelProps {
  int Id = 0;
  TBounds Bounds;
};

class TBevel : public TWinControl {
 public:
  TBevel(TWinControl& parent, const TBevelProps& props);

  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

}  // namespace vcl
