// The extract form as laid out.
#include "product/vellamix/window/extract_form_layout.h"

#include "facts/product_facts.h"
#include "product/vellamix/window/archive_form_ids.h"

using namespace vcl;

namespace window {

// rbAll starts the radio group and is the checked choice as laid out, with rbSelected in the same
// group. Tab order runs 0 to 5 down and across the form, from the folder to Cancel. btnOK carries
// mrOk and is the form's default button, and btnCancel carries mrCancel and is its cancel button.
// The browse button sits beside the edit, and OK and Cancel share its right margin.
const TExtractFormLayout kExtractFormLayout = {
    .Form = {.ClientWidth = 400, .ClientHeight = 142, .Caption = kProductDisplayName, .SystemMenu = true},
    .laPrompt = {.Id = idExtractPrompt, .Bounds = {12, 12, 376, 13}, .Caption = "&Распаковать в папку:"},
    .edFolder = {.Id = idExtractFolder, .Bounds = {12, 30, 296, 21}, .TabOrder = 0},
    .btnBrowse = {.Id = idExtractBrowse, .Bounds = {314, 29, 74, 23}, .Caption = "&Обзор...", .TabOrder = 1},
    .rbAll = {.Id = idExtractAll,
              .Bounds = {12, 62, 250, 17},
              .Caption = "&Все файлы",
              .TabOrder = 2,
              .Checked = true,
              .GroupStart = true},
    .rbSelected = {.Id = idExtractSelected, .Bounds = {12, 82, 250, 17}, .Caption = "В&ыделенные файлы", .TabOrder = 3},
    .btnOK = {.Id = idExtractOK,
              .Bounds = {232, 110, 75, 23},
              .Caption = "OK",
              .TabOrder = 4,
              .ModalResult = mrOk,
              .Default = true},
    .btnCancel = {.Id = idExtractCancel,
                  .Bounds = {313, 110, 75, 23},
                  .Caption = "Отмена",
                  .TabOrder = 5,
                  .ModalResult = mrCancel,
                  .Cancel = true},
};

}  // namespace window
