// See tool_bar.h.
#include "vcl/tool_bar.h"

#include <commctrl.h>

#include <string>

#include "rtl/exception.h"
#include "win/unique_handle.h"

namespace vcl {

using namespace win;
using namespace rtl;

TToolBar::TToolBar(TWinControl& parent, const TToolBarProps& props)
    : TWinControl(&parent, kNoTabOrder), images_(props.ImageWidth, props.ImageHeight) {
  TBitmapHandle pictures(
      static_cast<HBITMAP>(LoadImageA(HInstance(), props.BitmapResource, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
  if (!pictures) throw Exception(std::string("Resource ") + props.BitmapResource + " not found");
  images_.AddMasked(pictures.Get(), props.MaskColor);

  CreateChildWindow({.ClassName = TOOLBARCLASSNAMEA,
                     .Style = TBSTYLE_FLAT | CCS_TOP | CCS_NODIVIDER,
                     .Id = props.Id,
                     .Align = props.Align});
  SendMessageA(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(Handle(), TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.Handle()));
  std::vector<TBBUTTON> buttons;
  for (const TToolButtonProps& button : props.Buttons) {
    TBBUTTON item{};
    if (button.Command == 0) {
      item.fsStyle = BTNS_SEP;
    } else {
      item.iBitmap = button.ImageIndex;
      item.idCommand = button.Command;
      item.fsState = TBSTATE_ENABLED;
      item.fsStyle = BTNS_BUTTON;
      // A caption is added as a string of the bar's own; the button names it by its index.
      std::string caption(button.Caption);
      caption.push_back('\0');  // the list of strings ends with an empty one
      item.iString = SendMessageA(Handle(), TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(caption.c_str()));
    }
    buttons.push_back(item);
  }
  SendMessageA(Handle(), TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  AdjustSize();
}

bool TToolBar::ButtonEnabled(int command) const {
  return SendMessageA(Handle(), TB_ISBUTTONENABLED, static_cast<WPARAM>(command), 0) != 0;
}

void TToolBar::SetEnabled(int command, bool enabled) {
  SendMessageA(Handle(), TB_ENABLEBUTTON, static_cast<WPARAM>(command), MAKELPARAM(enabled ? TRUE : FALSE, 0));
}

void TToolBar::AdjustSize() { SendMessageA(Handle(), TB_AUTOSIZE, 0, 0); }

}  // namespace vcl
