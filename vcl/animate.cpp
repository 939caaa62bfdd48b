// See animate.h.
#include "vcl/animate.h"

#include <commctrl.h>

#include <string>

#include "rtl/exception.h"

namespace {

constexpr UINT kRepeatForever = static_cast<UINT>(-1);

}  // namespace

TAnimate::TAnimate(TWinControl& parent, const TAnimateProps& props)
    : TWinControl(&parent, kNoTabOrder), startFrame_(props.StartFrame), stopFrame_(props.StopFrame) {
  CreateChildWindow({.ClassName = ANIMATE_CLASSA,
                     .Style = ACS_TRANSPARENT | ACS_CENTER,
                     .Bounds = props.Bounds,
                     .Id = props.Id});
  if (!SendMessageA(Handle(), ACM_OPENA, reinterpret_cast<WPARAM>(HInstance()),
                    reinterpret_cast<LPARAM>(props.ResourceName))) {
    throw Exception(std::string("Cannot open AVI ") + props.ResourceName);
  }
}

void TAnimate::SetActive(bool active) {
  if (active) {
    SendMessageA(Handle(), ACM_PLAY, kRepeatForever,
                 MAKELONG(static_cast<WORD>(startFrame_), static_cast<WORD>(stopFrame_)));
  } else {
    SendMessageA(Handle(), ACM_STOP, 0, 0);
  }
  active_ = active;
}
