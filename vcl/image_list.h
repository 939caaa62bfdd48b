// TImageList: a list of equally sized images (16 x 16 unless told otherwise) with masks, drawn
// transparently.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "vcl/canvas.h"
#include "win/unique_handle.h"

namespace vcl {

using TImageListHandle = win::TUniqueHandle<win::THandleTraits<HIMAGELIST, ImageList_Destroy>>;

class TImageList {
 public:
  explicit TImageList(int width = 16, int height = 16);

  HIMAGELIST Handle() const { return list_.Get(); }
  int Count() const;
  // Cuts the bitmap into images of the list's width, left to right, and adds them; pixels of
  // maskColor become transparent. Returns the index of the first image added.
  int AddMasked(HBITMAP bitmap, COLORREF maskColor);
  // Adds the icon drawn at the list's size; returns its index.
  int AddIcon(HICON icon);
  // Draws image index with its top left corner at (x, y), in its normal appearance.
  void Draw(TCanvas& canvas, int x, int y, int index) const;

 private:
  TImageListHandle list_;  // the system image list
};

}  // namespace vcl
