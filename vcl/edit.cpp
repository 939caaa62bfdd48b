// See edit.h.
#include "vcl/edit.h"

namespace vcl {

TEdit::TEdit(TWinControl& parent, const TEditProps& props) : TWinControl(&parent, props.TabOrder) {
  // WordWrap selects ES_MULTILINE (lines wrap at the width) instead of ES_AUTOHSCROLL (one line
  // scrolling sideways).
  CreateChildWindow({.ClassName = "EDIT",
                     .Style = ES_LEFT | (props.WordWrap ? ES_MULTILINE : ES_AUTOHSCROLL) | WS_TABSTOP |
                              (props.ReadOnly ? ES_READONLY : 0u) | (props.Password ? ES_PASSWORD : 0u),
                     .ExStyle = WS_EX_CLIENTEDGE,
                     .Bounds = props.Bounds,
                     .Caption = props.Text,
                     .Id = props.Id,
                     .Align = props.Align});
  // This must follow creation because the limit is a message to the window handle.
  SendMessageW(Handle(), EM_LIMITTEXT, 0, 0);  // 0: as long as the system allows
}

}  // namespace vcl
