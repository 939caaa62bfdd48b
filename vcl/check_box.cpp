// See check_box.h.
#include "vcl/check_box.h"

namespace vcl {

TCheckBox::TCheckBox(TWinControl& parent, const TCheckBoxProps& props) : TButtonControl(&parent, props.TabOrder) {
  // BS_AUTOCHECKBOX makes the system button flip its own check on each click, so the box toggles
  // itself without any click handling here.
  CreateChildWindow({.ClassName = "BUTTON",
                     .Style = BS_AUTOCHECKBOX | WS_TABSTOP,
                     .Bounds = props.Bounds,
                     .Caption = props.Caption,
                     .Id = props.Id});
  SetChecked(props.Checked);
}

}  // namespace vcl
