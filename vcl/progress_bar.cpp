// See progress_bar.h.
#include "vcl/progress_bar.h"

#include <commctrl.h>

namespace vcl {

TProgressBar::TProgressBar(TWinControl& parent, const TProgressBarProps& props)
    : TWinControl(&parent, props.TabOrder) {
  CreateChildWindow({.ClassName = PROGRESS_CLASSA, .Bounds = props.Bounds, .Id = props.Id, .Visible = props.Visible});
  SendMessageA(Handle(), PBM_SETRANGE32, props.Min, props.Max);
}

int TProgressBar::Position() const { return static_cast<int>(SendMessageA(Handle(), PBM_GETPOS, 0, 0)); }

void TProgressBar::SetPosition(int position) { SendMessageA(Handle(), PBM_SETPOS, position, 0); }

}  // namespace vcl
