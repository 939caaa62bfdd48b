// The replace form as laid out.
#include "product/vellamix/window/replace_form_layout.h"

#include "facts/product_facts.h"
#include "product/vellamix/window/archive_form_ids.h"

using namespace vcl;

namespace window {

namespace {

// Every button sits on one row at this top; the last label ends at 104 + 16 = 120, leaving a
// 10-pixel gap above the row.
constexpr int kButtonTop = 130;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 23;
// Six pixels between neighbouring buttons, so each step is 100 + 6 = 106.
constexpr int kButtonStep = kButtonWidth + 6;

// Places 0 to 5 give the left edges 12, 118, 224, 330, 436 and 542; the sixth button ends at 542 +
// 100 = 642.
constexpr TBounds ButtonAt(int place) { return {12 + place * kButtonStep, kButtonTop, kButtonWidth, kButtonHeight}; }

}  // namespace

// The row of six buttons without its trailing gap is 6 * 106 - 6 = 636 wide, and every label has
// that width, so the client width is 12 + 636 + 12 = 660 and labels and buttons share both
// margins; the height is 130 + 23 + 12 = 165. Да is the default button and Отмена the cancel
// button, and the tab order runs along the row from left to right.
const TReplaceFormLayout kReplaceFormLayout = {
    .Form = {.ClientWidth = 12 * 2 + 6 * kButtonStep - 6,
             .ClientHeight = kButtonTop + kButtonHeight + 12,
             .Caption = kProductDisplayName,
             .SystemMenu = true},
    .laPrompt = {.Id = idReplacePrompt, .Bounds = {12, 12, 6 * kButtonStep - 6, 42}, .WordWrap = true},
    .laExisting = {.Id = idReplaceExisting, .Bounds = {12, 60, 6 * kButtonStep - 6, 16}},
    .laNew = {.Id = idReplaceNew, .Bounds = {12, 80, 6 * kButtonStep - 6, 16}},
    .laQuestion = {.Id = idReplaceQuestion, .Bounds = {12, 104, 6 * kButtonStep - 6, 16}, .Caption = "Заменить его?"},
    .btnYes = {.Id = idReplaceYes, .Bounds = ButtonAt(0), .Caption = "&Да", .TabOrder = 0, .ModalResult = mrReplace,
               .Default = true},
    .btnYesToAll = {.Id = idReplaceYesToAll, .Bounds = ButtonAt(1), .Caption = "Да для &всех", .TabOrder = 1,
                    .ModalResult = mrReplaceAll},
    .btnNo = {.Id = idReplaceNo, .Bounds = ButtonAt(2), .Caption = "&Нет", .TabOrder = 2, .ModalResult = mrKeep},
    .btnNoToAll = {.Id = idReplaceNoToAll, .Bounds = ButtonAt(3), .Caption = "Н&ет для всех", .TabOrder = 3,
                   .ModalResult = mrKeepAll},
    .btnRename = {.Id = idReplaceRename, .Bounds = ButtonAt(4), .Caption = "&Переименовать", .TabOrder = 4,
                  .ModalResult = mrRename},
    .btnCancel = {.Id = idReplaceCancel, .Bounds = ButtonAt(5), .Caption = "Отмена", .TabOrder = 5,
                  .ModalResult = mrCancel, .Cancel = true},
};

}  // namespace window
