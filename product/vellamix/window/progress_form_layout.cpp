// The progress window as laid out.
#include "product/vellamix/window/progress_form_layout.h"

#include "facts/product_facts.h"
#include "product/vellamix/window/archive_form_ids.h"

namespace window {

// Cancel is the only button. Its Cancel flag lets Esc press it, and it has no ModalResult, so a
// click only asks the job to stop; the window closes on kJobFinished.
const TProgressFormLayout kProgressFormLayout = {
    .Form = {.ClientWidth = 380, .ClientHeight = 118, .Caption = kProductDisplayName, .SystemMenu = true},
    .laAction = {.Id = idProgressAction, .Bounds = {12, 12, 356, 13}},
    .laEntry = {.Id = idProgressEntry, .Bounds = {12, 32, 356, 13}},
    .pbProgress = {.Id = idProgressBar, .Bounds = {12, 54, 356, 16}},
    .laPercent = {.Id = idProgressPercent, .Bounds = {12, 78, 100, 13}},
    .btnCancel = {.Id = idProgressCancel,
                  .Bounds = {293, 84, 75, 23},
                  .Caption = "Отмена",
                  .TabOrder = 0,
                  .Cancel = true},
};

}  // namespace window
