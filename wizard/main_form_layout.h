// The layout of the wizard form: every control's place, size, caption, tab order and design-time
// settings, in one table apart from the form's behaviour. Positions are pixels within the
// control's parent (the form, a notebook page, a panel or the group box).
#pragma once

#include "vcl/animate.h"
#include "vcl/bevel.h"
#include "vcl/button.h"
#include "vcl/check_box.h"
#include "vcl/combo_box.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/group_box.h"
#include "vcl/image.h"
#include "vcl/label.h"
#include "vcl/list_box.h"
#include "vcl/notebook.h"
#include "vcl/panel.h"
#include "vcl/progress_bar.h"
#include "vcl/rich_edit.h"

namespace wizard {

// One entry per control of TMainForm, named after it.
struct TMainFormLayout {
  vcl::TFormProps Form;
  vcl::TButtonProps btnBack;
  vcl::TButtonProps btnNextOK;
  vcl::TButtonProps btnCancel;
  vcl::TBevelProps Bevel1;
  vcl::TNotebookProps Wizard;
  vcl::TLabelProps laWelcomeMessage;
  vcl::TPanelProps Panel1;
  vcl::TImageProps imgWelcomePage;
  vcl::TImageProps imgEULAPage;
  vcl::TLabelProps laEULAMessage;
  vcl::TImageProps imgLocationPage;
  vcl::TGroupBoxProps gbInstallPath;
  vcl::TButtonProps btnBrowse;
  vcl::TLabelProps Label1;
  vcl::TImageProps imgComponentsPage;
  vcl::TLabelProps Label2;
  vcl::TPanelProps Panel2;
  vcl::TEditProps edInstallPath;
  vcl::TLabelProps Label3;
  vcl::TComboBoxProps cbSCPath;
  vcl::TCheckBoxProps cbDesktopShortCut;
  vcl::TImageProps imgShortcutsPage;
  vcl::TLabelProps laNeedSize;
  vcl::TListBoxProps lbDrives;
  vcl::TRichEditProps Memo1;
  vcl::TButtonProps btnReinstallAll;
  vcl::TButtonProps btnAddRemove;
  vcl::TButtonProps btnRemoveAll;
  vcl::TImageProps imgAddRemovePage;
  vcl::TLabelProps Label4;
  vcl::TLabelProps Label5;
  vcl::TLabelProps Label6;
  vcl::TLabelProps Label7;
  vcl::TProgressBarProps PB;
  vcl::TListBoxProps cbComponents;
  vcl::TLabelProps laExplorerIntegration;
  vcl::TListBoxProps cbExplorerIntegration;
};

extern const TMainFormLayout kMainFormLayout;

}  // namespace wizard
