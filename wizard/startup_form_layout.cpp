// The start-up notice as laid out. The clip is the program's own (resource IDA_STARTUP_CLIP),
// played from its first to its last frame.
#include "wizard/startup_form_layout.h"

#include <windows.h>

#include "facts/product_facts.h"
#include "resources/rc/resource_ids.h"

namespace wizard {

const TStartUpFormLayout kStartUpFormLayout = {
    .Form = {.ClientWidth = 321, .ClientHeight = 67, .Caption = kSetupCaption},
    .laStartupMessage = {.Bounds = {57, 18, 232, 26},
                         .Caption = "Подождите, пока мастер установки проверит\r\n"
                                    "наличие уже установленных компонентов...",
                         .WordWrap = true},
    .Animate1 = {.Bounds = {4, 9, 48, 45}, .ResourceName = MAKEINTRESOURCEA(IDA_STARTUP_CLIP), .StopFrame = -1},
};

}  // namespace wizard
