// See check_box.h.
#include "vcl/check_box.h"

TCheckBox::TCheckBox(TWinControl& parent, const TCheckBoxProps& props) : TWinControl(&parent, props.TabOrder) {
  CreateChildWindow({.ClassName = "BUTTON",
                     .Style = BS_AUTOCHECKBOX | WS_TABSTOP,
                     .Bounds = props.Bounds,
                     .Caption = props.Caption,
                     .Id = props.Id});
  SetChecked(props.Checked);
}

bool TCheckBox::Checked() const { return SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetChecked(bool checked) {
  SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}
