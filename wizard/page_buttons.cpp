// See page_buttons.h.
#include "wizard/page_buttons.h"

#include "install/wizard_pages.h"
#include "vcl/form.h"

using namespace install;
using namespace vcl;

namespace wizard {

TPageButtons PageButtons(int page) {
  constexpr char kNext[] = "Далее >";
  constexpr char kCancel[] = "Отмена";
  // Every page not handled in the switch keeps these defaults: Back hidden, Next shown only when
  // page is greater than pgAddRemove, the question shown only on pgEULA, and Next set to "Далее >"
  // with mrNone.
  TPageButtons buttons{.BackVisible = false,
                       .NextVisible = page > pgAddRemove,
                       .QuestionVisible = page == pgEULA,
                       .NextCaption = kNext,
                       .NextModalResult = mrNone,
                       .CancelCaption = kCancel};
  switch (page) {
    case pgAddRemove:
      // Clearing both optionals leaves btnNextOK's caption and modal result as they were, since
      // Next is hidden on this page.
      buttons.NextCaption.reset();
      buttons.NextModalResult.reset();
      buttons.CancelCaption = "В&ыход";
      break;
    case pgWelcome:
      break;
    case pgEULA:
      buttons.NextCaption = "Да";
      buttons.CancelCaption = "Нет";
      break;
    case pgLocation:
    case pgComponents:
      buttons.BackVisible = true;
      break;
    case pgShortcuts:
      buttons.BackVisible = true;
      buttons.NextCaption = "Готово";
      buttons.NextModalResult = mrOk;
      break;
    // Unknown page numbers fall through with the defaults unchanged.
    default:
      break;
  }
  return buttons;
}

}  // namespace wizard
