// The text view as laid out.
#include "product/vellamix/window/view_form_layout.h"

#include "product/vellamix/window/archive_form_ids.h"

using namespace vcl;

namespace window {

// The client area opens at 640 by 440 and cannot shrink below 300 by 200; alClient keeps the text
// filling the window as it is resized.
const TViewFormLayout kViewFormLayout = {
    .Form = {.ClientWidth = 640,
             .ClientHeight = 440,
             .Caption = "Просмотр",
             .BorderStyle = TFormBorderStyle::bsSizeable,
             .MinClientWidth = 300,
             .MinClientHeight = 200},
    .reText = {.Id = idViewText, .TabOrder = 0, .ReadOnly = true, .Align = TAlign::alClient},
};

}  // namespace window
