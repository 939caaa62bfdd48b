// The key form as laid out.
#include "product/vellamix/window/key_form_layout.h"

#include "facts/product_facts.h"
#include "product/vellamix/window/archive_form_ids.h"

using namespace vcl;

namespace window {

// Tab order puts the edit box first, then OK, then Cancel. OK is Default and Cancel is Cancel, and
// each ends the form with its ModalResult. Password hides the key as it is typed.
const TKeyFormLayout kKeyFormLayout = {
    .Form = {.ClientWidth = 320, .ClientHeight = 108, .Caption = kProductDisplayName, .SystemMenu = true},
    .laPrompt = {.Id = idKeyPrompt, .Bounds = {12, 12, 296, 26}, .WordWrap = true},
    .edKey = {.Id = idKeyEdit, .Bounds = {12, 44, 296, 21}, .TabOrder = 0, .Password = true},
    .btnOK = {.Id = idKeyOK,
              .Bounds = {152, 76, 75, 23},
              .Caption = "OK",
              .TabOrder = 1,
              .ModalResult = mrOk,
              .Default = true},
    .btnCancel = {.Id = idKeyCancel,
                  .Bounds = {233, 76, 75, 23},
                  .Caption = "Отмена",
                  .TabOrder = 2,
                  .ModalResult = mrCancel,
                  .Cancel = true},
};

}  // namespace window
