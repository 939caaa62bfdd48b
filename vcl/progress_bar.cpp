// See progress_bar.h.
#include "vcl/progress_bar.h"

#include <commctrl.h>

namespace vcl {

TProgressBar::TProgressBar(TWinControl& parent, const TProgressBarProps& props)
    : TWinControl(&parent, props.TabOrder) {
  CreateChildWindow({.ClassName = "msctls_progress32", .Bounds = props.Bounds, .Id = props.Id, .Visible = props.Visible});
  // PBM_SETRANGE32 takes full int bounds in wParam and lParam, so Min and Max are not limited to
  // 16 bits as with PBM_SETRANGE.
  SendMessageW(Handle(), PBM_SETRANGE32, props.Min, props.Max);
}

int TProgressBar::Position() const { return static_cast<int>(SendMessageW(Handle(), PBM_GETPOS, 0, 0)); }

void TProgressBar::SetPosition(int position) { SendMessageW(Handle(), PBM_SETPOS, position, 0); }

}  // namespace vcl
