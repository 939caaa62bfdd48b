// TLabel: a static text. With word wrap the text breaks at word boundaries within the label's
// width (a "\r\n" in the caption is a line break); an "&" marks an access key, which moves the
// focus to the label's FocusControl.
#pragma once

#include "vcl/win_control.h"

namespace vcl {

struct TLabelProps {
  int Id = 0;
  TBounds Bounds;
  const char* Caption = "";
  bool WordWrap = false;
};

class TLabel : public TWinControl {
 public:
  TLabel(TWinControl& parent, const TLabelProps& props);

  TWinControl* FocusControl() const override { return focusControl_; }
  void SetFocusControl(TWinControl& control) { focusControl_ = &control; }

 private:
  TWinControl* focusControl_ = nullptr;  // the control the access key focuses, or none
};

}  // namespace vcl
