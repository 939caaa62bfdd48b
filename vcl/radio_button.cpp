// See radio_button.h.
#include "vcl/radio_button.h"

namespace vcl {

TRadioButton::TRadioButton(TWinControl& parent, const TRadioButtonProps& props) : TButtonControl(&parent, props.TabOrder) {
  // BS_AUTORADIOBUTTON has the system check the pressed button and uncheck the rest of its group;
  // WS_GROUP makes this button start a new group.
  CreateChildWindow({.ClassName = "BUTTON",
                     .Style = static_cast<DWORD>(BS_AUTORADIOBUTTON | WS_TABSTOP | (props.GroupStart ? WS_GROUP : 0)),
                     .Bounds = props.Bounds,
                     .Caption = props.Caption,
                     .Id = props.Id});
  SetChecked(props.Checked);
}

}  // namespace vcl
