// The properties box as laid out.
#include "product/vellamix/window/properties_form_layout.h"

#include "product/vellamix/window/archive_form_ids.h"

using namespace vcl;

namespace window {

// OK is both Default and Cancel, so Enter and Esc each close the box with mrOk. It is first in the
// tab order, ahead of the list. The columns, 150 + 250 = 400, fit the list's 404 width.
const TPropertiesFormLayout kPropertiesFormLayout = {
    .Form = {.ClientWidth = 420, .ClientHeight = 262, .Caption = "Свойства", .SystemMenu = true},
    .lvFields = {.Id = idPropertiesList,
                 .Bounds = {8, 8, 404, 208},
                 .TabOrder = 1,
                 .Columns = {{.Caption = "Свойство", .Width = 150}, {.Caption = "Значение", .Width = 250}}},
    .btnOK = {.Id = idPropertiesOK,
              .Bounds = {337, 228, 75, 25},
              .Caption = "OK",
              .TabOrder = 0,
              .ModalResult = mrOk,
              .Default = true,
              .Cancel = true},
};

}  // namespace window
