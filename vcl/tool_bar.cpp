// See tool_bar.h.
#include "vcl/tool_bar.h"

#include <commctrl.h>

#include <string>
#include <utility>

#include "rtl/exception.h"
#include "vcl/application_text.h"
#include "vcl/form.h"
#include "vcl/picture_scaling.h"
#include "win/unique_handle.h"

namespace vcl {

using namespace win;
using namespace rtl;

TToolBar::TToolBar(TWinControl& parent, const TToolBarProps& props)
    : TWinControl(&parent, kNoTabOrder),
      bitmapResource_(props.BitmapResource),
      imageSize_{0, 0, props.ImageWidth, props.ImageHeight},
      maskColor_(props.MaskColor) {
  CreateChildWindow({.ClassName = "ToolbarWindow32",
                     .Style = TBSTYLE_FLAT | CCS_TOP | CCS_NODIVIDER,
                     .Id = props.Id,
                     .Align = props.Align});
  // The bar must be told the size of TBBUTTON this build uses before any button is added to it.
  SendMessageW(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // The picture list is given to the bar before the buttons are added, because each button's
  // iBitmap is an index into it.
  LoadPictures();
  std::vector<TBBUTTON> buttons;
  for (const TToolButtonProps& button : props.Buttons) {
    TBBUTTON item{};
    // A command of 0 leaves the item zeroed except for its style, which makes a separator with no
    // image, caption or command.
    if (button.Command == 0) {
      item.fsStyle = BTNS_SEP;
    } else {
      item.iBitmap = button.ImageIndex;
      item.idCommand = button.Command;
      item.fsState = TBSTATE_ENABLED;
      item.fsStyle = BTNS_BUTTON;
      // A caption is added as a string of the bar's own; the button names it by its index.
      std::wstring caption = TextToWide(button.Caption);
      caption.push_back(L'\0');  // the list of strings ends with an empty one
      // TB_ADDSTRINGW returns the index the bar gave the string, and that index becomes the
      // button's iString.
      item.iString = SendMessageW(Handle(), TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(caption.c_str()));
    }
    buttons.push_back(item);
  }
  // All the buttons are added in one message, in the order of props.Buttons.
  SendMessageW(Handle(), TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  // Lets the bar take the height its buttons and captions need.
  AdjustSize();
}

void TToolBar::LoadPictures() {
  TBitmapHandle pictures(
      static_cast<HBITMAP>(LoadImageA(HInstance(), bitmapResource_, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
  if (!pictures) throw Exception(std::string("Resource ") + bitmapResource_ + " not found");
  const TDpiScale& scale = OwnerForm().Scale();
  const TBounds size = scale(imageSize_);
  TImageList images(size.Width, size.Height);
  if (scale.IsDesign()) {
    images.AddMasked(pictures.Get(), maskColor_);
  } else {
    BITMAP shape{};
    GetObjectW(pictures.Get(), sizeof shape, &shape);
    // The design-size bitmap holds count pictures side by side: a bitmap 160 pixels wide with
    // 16-pixel pictures gives 10, and if the form's scale turns 16 into 24 the scaled strip is 240
    // by 24.
    const int count = shape.bmWidth / imageSize_.Width;
    const TBitmapHandle scaled = ScaleMaskedBitmap(pictures.Get(), maskColor_, count * size.Width, size.Height,
                                                   GetSysColor(COLOR_BTNFACE));
    images.AddMasked(scaled.Get(), maskColor_);
  }
  // The bar is told the new picture size only in the scaled case; at design scale its picture size
  // is left as it is.
  if (!scale.IsDesign()) SendMessageW(Handle(), TB_SETBITMAPSIZE, 0, MAKELPARAM(size.Width, size.Height));
  SendMessageW(Handle(), TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images.Handle()));
  images_ = std::move(images);  // the list the bar had, if any, goes now that the bar has let go of it
}

void TToolBar::ScaleChanged() {
  // The base class rescales the bar's font and bounds first, so the autosize that follows works
  // with the new font.
  TWinControl::ScaleChanged();
  LoadPictures();
  AdjustSize();
}

bool TToolBar::ButtonEnabled(int command) const {
  return SendMessageW(Handle(), TB_ISBUTTONENABLED, static_cast<WPARAM>(command), 0) != 0;
}

void TToolBar::SetEnabled(int command, bool enabled) {
  SendMessageW(Handle(), TB_ENABLEBUTTON, static_cast<WPARAM>(command), MAKELPARAM(enabled ? TRUE : FALSE, 0));
}

void TToolBar::AdjustSize() { SendMessageW(Handle(), TB_AUTOSIZE, 0, 0); }

}  // namespace vcl
