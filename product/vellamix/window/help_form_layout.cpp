// The help view as laid out.
#include "product/vellamix/window/help_form_layout.h"

#include "product/vellamix/window/archive_form_ids.h"

using namespace vcl;

namespace window {

// The text starts at 184, which is the 180-wide list plus the 4-pixel gap that PlaceControls also
// uses, and 184 + 596 fills the 780 client width. PlaceControls recomputes both bounds at
// construction and on every WM_SIZE.
const THelpFormLayout kHelpFormLayout = {
    .Form = {.ClientWidth = 780,
             .ClientHeight = 480,
             .Caption = "Справка Vellamix",
             .BorderStyle = TFormBorderStyle::bsSizeable,
             .MinClientWidth = 420,
             .MinClientHeight = 200},
    .lvTopics = {.Id = idHelpTopics,
                 .Bounds = {0, 0, 180, 480},
                 .TabOrder = 0,
                 .Columns = {{.Caption = "Содержание", .Width = 160}},
                 .FillWidth = true},
    .reText = {.Id = idHelpText, .Bounds = {184, 0, 596, 480}, .TabOrder = 1, .ReadOnly = true},
};

}  // namespace window
