// The maintenance page's actions. "Удалить &все" runs Remove all (remove_all.h); the other two
// buttons stay disabled, and their handlers only switch the wizard's notebook to these pages.
#pragma once

// "&Добавить/Удалить...": the components page.
inline constexpr int kAddRemoveTargetPage = 4;
// "&Переустановить": the licence page.
inline constexpr int kReinstallAllTargetPage = 2;
