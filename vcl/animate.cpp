// See animate.h.
#include "vcl/animate.h"

#include <commctrl.h>

#include <string>

#include "rtl/exception.h"

namespace vcl {

using namespace rtl;

namespace {

// The value -1 seen as a UINT. ACM_PLAY takes it as its repeat count, meaning loop until stopped.
constexpr UINT kRepeatForever = static_cast<UINT>(-1);

// The clip's resource name as a resource script writes it: its text, or "#" and its number.
std::string ResourceNameText(const char* name) {
  // A numbered resource prints as "#" and its decimal value; MAKEINTRESOURCEA(4321) gives "#4321",
  // the text the start-up test expects in its error box.
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
  return name;
}

}  // namespace

TAnimate::TAnimate(TWinControl& parent, const TAnimateProps& props)
    : TWinControl(&parent, kNoTabOrder), startFrame_(props.StartFrame), stopFrame_(props.StopFrame) {
  CreateChildWindow({.ClassName = "SysAnimate32",
                     .Style = ACS_TRANSPARENT | ACS_CENTER,
                     .Bounds = props.Bounds,
                     .Id = props.Id});
  // ACM_OPENA loads the clip from the program's resources and returns zero when it cannot.
  // Throwing here means no TAnimate is made, and the start-up test sees no notice.
  if (!SendMessageW(Handle(), ACM_OPENA, reinterpret_cast<WPARAM>(HInstance()),
                    reinterpret_cast<LPARAM>(props.ResourceName))) {
    throw Exception("Cannot open AVI " + ResourceNameText(props.ResourceName));
  }
}

void TAnimate::SetActive(bool active) {
  if (active) {
    // MAKELONG puts the start frame in the low word and the stop frame in the high word. A
    // StopFrame of -1 becomes 0xFFFF there.
    SendMessageW(Handle(), ACM_PLAY, kRepeatForever,
                 MAKELONG(static_cast<WORD>(startFrame_), static_cast<WORD>(stopFrame_)));
  } else {
    SendMessageW(Handle(), ACM_STOP, 0, 0);
  }
  // active_ records the request, not any reply from the control.
  active_ = active;
}

}  // namespace vcl
