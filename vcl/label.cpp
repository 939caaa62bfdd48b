// See label.h.
#include "vcl/label.h"

namespace vcl {

// Labels never take the tab order; without word wrap the text stays on one line, clipped at the
// label's right edge.
TLabel::TLabel(TWinControl& parent, const TLabelProps& props) : TWinControl(&parent, kNoTabOrder) {
  CreateChildWindow({.ClassName = "STATIC",
                     .Style = static_cast<DWORD>(props.WordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP),
                     .Bounds = props.Bounds,
                     .Caption = props.Caption,
                     .Id = props.Id});
}

}  // namespace vcl
