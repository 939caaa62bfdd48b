// The layout of the archiver window: its frame, the menu, the toolbar, the address line, the line
// that says what is wrong with a damaged archive, the entry list with its
// columns and the status line with its panels.
#pragma once

#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/list_view.h"
#include "vcl/main_menu.h"
#include "vcl/status_bar.h"
#include "vcl/tool_bar.h"

namespace window {

struct TArchiveFormLayout {
  vcl::TFormProps Form;
  vcl::TMainMenuProps mmMain;
  vcl::TToolBarProps tbMain;
  vcl::TEditProps edAddress;
  vcl::TEditProps edDamage;
  vcl::TListViewProps lvEntries;
  vcl::TStatusBarProps sbStatus;
};

extern const TArchiveFormLayout kArchiveFormLayout;

}  // namespace window
