// See image.h.
#include "vcl/image.h"

#include "rtl/exception.h"

namespace vcl {

using namespace win;
using namespace rtl;

// The image never joins the tab order, and Kind picks the static style once, here: SS_ICON for an
// icon image, SS_BITMAP otherwise.
TImage::TImage(TWinControl& parent, const TImageProps& props) : TWinControl(&parent, kNoTabOrder) {
  CreateChildWindow({.ClassName = "STATIC",
                     .Style = static_cast<DWORD>(props.Kind == TImageKind::ikIcon ? SS_ICON : SS_BITMAP),
                     .Bounds = props.Bounds,
                     .Id = props.Id});
}

void TImage::SetIcon(HICON icon) {
  SendMessageW(Handle(), STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
}

void TImage::LoadBitmapResource(const char* resourceName) {
  TBitmapHandle bitmap(static_cast<HBITMAP>(
      LoadImageA(HInstance(), resourceName, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
  // A missing resource throws before the control is touched, so the bitmap shown before stays
  // shown and owned.
  if (!bitmap) throw Exception(std::string("Resource ") + resourceName + " not found");
  SendMessageW(Handle(), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap.Get()));
  // The old bitmap is let go only after the control has been switched to the new one.
  bitmap_ = std::move(bitmap);
}

}  // namespace vcl
