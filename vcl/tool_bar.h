// TToolBar: a row of flat buttons along the top of a form, each a picture with its caption below
// it. A button sends the command of a menu item, so the form runs the item's handler; a button
// is greyed together with its item (SetEnabled). The pictures come from one bitmap resource, cut
// into equal images left to right, whose pixels of the mask colour are see-through. At a DPI
// above 96 the pictures are scaled smoothly to the larger size (ScaleMaskedBitmap).
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "vcl/image_list.h"
#include "vcl/win_control.h"

namespace vcl {

// One button: the command it sends, its image's index and its caption; a command of 0 is a gap.
struct TToolButtonProps {
  int Command = 0;
  int ImageIndex = 0;
  const char* Caption = "";
};

struct TToolBarProps {
  int Id = 0;
  TAlign Align = TAlign::alTop;
  const char* BitmapResource = "";  // the button pictures, side by side
  int ImageWidth = 16;   // design pixels, the size of each picture in the bitmap
  int ImageHeight = 16;
  COLORREF MaskColor = RGB(255, 0, 255);  // see-through in the pictures
  std::vector<TToolButtonProps> Buttons;
};

class TToolBar : public TWinControl {
 public:
  TToolBar(TWinControl& parent, const TToolBarProps& props);

  bool ButtonEnabled(int command) const;
  void SetEnabled(int command, bool enabled);

  void ScaleChanged() override;

 protected:
  void AdjustSize() override;

 private:
  // Makes the picture list at the form's scale and gives it to the bar.
  void LoadPictures();

  const char* bitmapResource_;          // the pictures' bitmap resource
  TBounds imageSize_;                   // one picture's width and height in the bitmap
  COLORREF maskColor_;                  // see-through in the pictures
  std::optional<TImageList> images_;    // the button pictures; outlive the window, which borrows them
};

}  // namespace vcl
