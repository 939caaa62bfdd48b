// See bevel.h.
#include "vcl/bevel.h"

#include "vcl/control_class.h"

namespace vcl {

// Takes no tab stop and uses the window class that ControlClass registers for "TBevel".
TBevel::TBevel(TWinControl& parent, const TBevelProps& props) : TWinControl(&parent, kNoTabOrder) {
  CreateChildWindow({.ClassName = ControlClass("TBevel"), .Bounds = props.Bounds, .Id = props.Id});
}

bool TBevel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Every message except WM_PAINT goes to the base class.
  if (message != WM_PAINT) return TWinControl::HandleMessage(message, wParam, lParam, result);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  RECT client;
  GetClientRect(Handle(), &client);
  // Two one-pixel rows across the full client width: shadow at y 0 and highlight at y 1. The rest
  // of the area is not painted here.
  RECT shadow{0, 0, client.right, 1};
  RECT highlight{0, 1, client.right, 2};
  FillRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));
  FillRect(dc, &highlight, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  EndPaint(Handle(), &paint);
  // Result 0 with true tells the caller the paint was handled.
  result = 0;
  return true;
}

}  // namespace vcl
