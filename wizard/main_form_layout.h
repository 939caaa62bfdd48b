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
  TFormProps Form;
  TButtonProps btnBack;
  TButtonProps btnNextOK;
  TButtonProps btnCancel;
  TBevelProps Bevel1;
  TNotebookProps Wizard;
  TLabelProps laWelcomeMessage;
  TPanelProps Panel1;
  TImageProps imgWelcomePage;
  TImageProps imgEULAPage;
  TLabelProps laEULAMessage;
  TImageProps imgLocationPage;
  TGroupBoxProps gbInstallPath;
  TButtonProps btnBrowse;
  TLabelProps Label1;
  TImageProps imgComponentsPage;
  TLabelProps Label2;
  TPanelProps Panel2;
  TEditProps edInstallPath;
  TLabelProps Label3;
  TComboBoxProps cbSCPath;
  TCheckBoxProps cbDesktopShortCut;
  TImageProps imgShortcutsPage;
  TLabelProps laNeedSize;
  TListBoxProps lbDrives;
  TRichEditProps Memo1;
  TButtonProps btnReinstallAll;
  TButtonProps btnAddRemove;
  TButtonProps btnRemoveAll;
  TImageProps imgAddRemovePage;
  TLabelProps Label4;
  TLabelProps Label5;
  TLabelProps Label6;
  TLabelProps Label7;
  TProgressBarProps PB;
  TListBoxProps cbComponents;
  TLabelProps laExplorerIntegration;
  TListBoxProps cbExplorerIntegration;
};

extern const TMainFormLayout MainFormLayout;

}  // namespace wizard
