// See button_control.h.
#include "vcl/button_control.h"

namespace vcl {

// An indeterminate state counts as not checked.
bool TButtonControl::Checked() const { return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TButtonControl::SetChecked(bool checked) {
  // Only the checked and unchecked states are ever set.
  SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace vcl
