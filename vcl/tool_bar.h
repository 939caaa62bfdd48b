// TToolBar: a row of flat buttons along the top of a form, each a picture with its caption below
// it. A button sends the command of a menu item, so the form runs the item's handler; a button
// is greyed together with its item (SetEnabled). The pictures come from one bitmap resource, cut
// into equal images left to right, whose pixels of the mask colour are see-through.
#pragma once

#include <windows.h>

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
  int ImageWidth = 16;
  int ImageHeight = 16;
  COLORREF MaskColor = RGB(255, 0, 255);  // see-through in the pictures
  std::vector<TToolButtonProps> Buttons;
};

class TToolBar : public TWinControl {
 public:
  TToolBar(TWinControl& parent, const TToolBarProps& props);

  bool ButtonEnabled(int command) const;
  void SetEnabled(int command, bool enabled);

 protected:
  void AdjustSize() override;

 private:
  TImageList images_;  // the button pictures; outlives the window, which only borrows them
};

}  // namespace vcl
