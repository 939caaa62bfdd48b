// TButton: a push button. Pressing it (click, Space, Enter while focused, its access key, or Esc
// for the form's cancel button) copies its modal result into the form's ModalResult and then
// fires OnClick.
#pragma once

#include "vcl/form.h"
#include "vcl/win_control.h"

namespace vcl {

struct TButtonProps {
  int Id = 0;                  // control identifier; 0 for any free one
  TBounds Bounds;
  const char* Caption = "";    // "&" marks the access key
  int TabOrder = kNoTabOrder;
  int ModalResult = mrNone;    // copied into the form's ModalResult when pressed
  bool Default = false;        // the form's default button (Enter)
  bool Cancel = false;         // the form's cancel button (Esc)
  bool Enabled = true;
  bool Visible = true;
};

class TButton : public TWinControl {
 public:
  TButton(TWinControl& parent, const TButtonProps& props);

  TControlEvent OnClick;
  int ModalResult;

  void Click();
  void Command(WORD notifyCode) override;
};

}  // namespace vcl
