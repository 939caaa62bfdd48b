// The help view as laid out.
#include "product/vellamix/window/help_form_layout.h"

#include "product/vellamix/window/archive_form_ids.h"

namespace window {

const THelpFormLayout HelpFormLayout = {
    .Form = {.ClientWidth = 680,
             .ClientHeight = 460,
             .Caption = "Справка Vellamix",
             .BorderStyle = TFormBorderStyle::bsSizeable,
             .MinClientWidth = 300,
             .MinClientHeight = 200},
    .reText = {.Id = idHelpText, .TabOrder = 0, .ReadOnly = true, .Align = TAlign::alClient},
};

}  // namespace window
