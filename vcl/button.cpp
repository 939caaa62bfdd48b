// See button.h.
#include "vcl/button.h"

namespace vcl {

// ModalResult starts from props and can be changed later.
TButton::TButton(TWinControl& parent, const TButtonProps& props)
    : TWinControl(&parent, props.TabOrder), ModalResult(props.ModalResult) {
  CreateChildWindow({.ClassName = "BUTTON",
                     .Style = static_cast<DWORD>((props.Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP),
                     .Bounds = props.Bounds,
                     .Caption = props.Caption,
                     .Id = props.Id,
                     .Visible = props.Visible,
                     .Enabled = props.Enabled});
  // Registers with the owning form so that Enter and Esc reach this button. A later Default or
  // Cancel button replaces the earlier one.
  if (props.Default) OwnerForm().DefaultButton = this;
  if (props.Cancel) OwnerForm().CancelButton = this;
}

void TButton::Click() {
  // The form's ModalResult is set before OnClick, so a handler can read it or override it.
  OwnerForm().ModalResult = ModalResult;
  if (OnClick) OnClick();
}

// Only BN_CLICKED presses the button; other notifications are ignored.
void TButton::Command(WORD notifyCode) {
  if (notifyCode == BN_CLICKED) Click();
}

}  // namespace vcl
