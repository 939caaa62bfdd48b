// TEdit: a single-line edit box without a length limit.
#pragma once

#include <string>

#include "vcl/win_control.h"

struct TEditProps {
  int Id = 0;
  TBounds Bounds;
  const char* Text = "";
  int TabOrder = kNoTabOrder;
};

class TEdit : public TWinControl {
 public:
  TEdit(TWinControl& parent, const TEditProps& props);

  std::string Text() const { return Caption(); }
  void SetText(const std::string& text) { SetCaption(text); }
};
