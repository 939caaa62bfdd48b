// The maintenance page's actions. "Удалить &все" runs Remove all (remove_all.h); the other two
// buttons stay disabled, and their handlers only switch the wizard's notebook to these pages.
#pragma once

#include "install/wizard_pages.h"

namespace install {

// "&Добавить/Удалить...": the components page.
inline constexpr TWizardPage kAddRemoveTargetPage = pgComponents;
// "&Переустановить": the licence page.
inline constexpr TWizardPage kReinstallAllTargetPage = pgEULA;

}  // namespace install
