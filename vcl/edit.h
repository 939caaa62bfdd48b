// TEdit: a single-line edit box without a length limit. It may be read-only (a line of text the
// user can select and copy), or hide what is typed (a key or a password: each character shown as
// a dot).
#pragma once

#include <string>

#include "vcl/win_control.h"

namespace vcl {

struct TEditProps {
  int Id = 0;
  TBounds Bounds;
  const char* Text = "";
  int TabOrder = kNoTabOrder;
  TAlign Align = TAlign::alNone;
  bool ReadOnly = false;  // shows its text; typing changes nothing
  bool Password = false;  // hides what is typed
  bool WordWrap = false;  // several lines, each wrapped at the width, instead of one that scrolls
};

class TEdit : public TWinControl {
 public:
  TEdit(TWinControl& parent, const TEditProps& props);

  std::string Text() const { return Caption(); }
  void SetText(const std::string& text) { SetCaption(text); }
};

}  // namespace vcl
