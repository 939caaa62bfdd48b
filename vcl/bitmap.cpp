// See bitmap.h.
#include "vcl/bitmap.h"

#include <string>

#include "rtl/exception.h"
#include "vcl/win_control.h"

namespace vcl {

using namespace rtl;

void TBitmap::LoadFromResourceName(const char* resourceName) {
  // On failure the current picture is kept, because Reset only runs after a successful load.
  HBITMAP bitmap = LoadBitmapA(HInstance(), resourceName);
  if (bitmap == nullptr) throw Exception(std::string("Resource ") + resourceName + " not found");
  bitmap_.Reset(bitmap);
}

int TBitmap::Width() const {
  BITMAP info{};
  // With no picture, GetObjectW fails and info stays zeroed, so Width and Height return 0.
  GetObjectW(Handle(), sizeof info, &info);
  return info.bmWidth;
}

int TBitmap::Height() const {
  BITMAP info{};
  GetObjectW(Handle(), sizeof info, &info);
  return info.bmHeight;
}

}  // namespace vcl
