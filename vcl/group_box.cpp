// See group_box.h. The group box is the system's; its children's notifications reach it and are
// reflected to them like any container's.
#include "vcl/group_box.h"

namespace vcl {

TGroupBox::TGroupBox(TWinControl& parent, const TGroupBoxProps& props) : TWinControl(&parent, props.TabOrder) {
  CreateChildWindow({.ClassName = "BUTTON",
                     .Style = BS_GROUPBOX | WS_CLIPCHILDREN,
                     .ExStyle = WS_EX_CONTROLPARENT,
                     .Bounds = props.Bounds,
                     .Caption = props.Caption,
                     .Id = props.Id});
}

}  // namespace vcl
