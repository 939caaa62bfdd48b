// TImage: shows an icon or a bitmap at its own size in the top left corner of its area. A bitmap
// loaded from the resources is owned by the image; an icon is shown as lent by its owner.
#pragma once

#include "vcl/win_control.h"
#include "win/unique_handle.h"

namespace vcl {

enum class TImageKind { ikIcon, ikBitmap };

struct TImageProps {
  int Id = 0;
  TBounds Bounds;
  TImageKind Kind = TImageKind::ikIcon;  // what the image shows
};

class TImage : public TWinControl {
 public:
  TImage(TWinControl& parent, const TImageProps& props);

  // Shows the icon, which must outlive the image.
  void SetIcon(HICON icon);
  // Shows the bitmap resource of that name from the program's own resources.
  void LoadBitmapResource(const char* resourceName);

 private:
  win::TBitmapHandle bitmap_;  // the bitmap shown, when it is one
};

}  // namespace vcl
