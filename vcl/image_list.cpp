// See image_list.h.
#include "vcl/image_list.h"

#include "rtl/exception.h"

namespace vcl {

using namespace rtl;

namespace {

// The list starts with room for no images and grows this many at a time as images are added.
constexpr int kGrowBy = 4;

}  // namespace

TImageList::TImageList(int width, int height)
    : list_(ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, 0, kGrowBy)) {
  // Failure throws, so every TImageList that exists holds a system list.
  if (!list_) throw Exception("Failed to create image list");
}

int TImageList::Count() const { return ImageList_GetImageCount(list_.Get()); }

int TImageList::AddMasked(HBITMAP bitmap, COLORREF maskColor) {
  const int index = ImageList_AddMasked(list_.Get(), bitmap, maskColor);
  // The system answers a negative index when nothing was added; that becomes an exception instead
  // of a returned index.
  if (index < 0) throw Exception("Failed to add bitmap to image list");
  return index;
}

int TImageList::AddIcon(HICON icon) {
  const int index = ImageList_AddIcon(list_.Get(), icon);
  if (index < 0) throw Exception("Failed to add icon to image list");
  return index;
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index) const {
  // ILD_TRANSPARENT draws through the mask; index is passed unchecked to the system.
  ImageList_Draw(list_.Get(), index, canvas.Handle(), x, y, ILD_TRANSPARENT);
}

}  // namespace vcl
