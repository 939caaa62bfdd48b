// TMainForm: the setup wizard, a form with a notebook of six pages (maintenance, welcome,
// licence, install location, components, shortcuts) over a row of three buttons.
//
// The controls are the only store of the user's answers: the form implements SetupChoices by
// reading them at the moment each install step asks, and InstallWindow by lending the install
// driver its progress bar, product key and archive component. The behaviour is spread over
// files by concern: navigation (main_form.cpp), preparation and clean-up (main_form_create.cpp),
// and one file per page with handlers of its own (location_page.cpp, license_page.cpp,
// component_pages.cpp). The layout is in main_form_layout.cpp.
#pragma once

#include <memory>
#include <string>

#include "archive/compress.h"
#include "install/install_window.h"
#include "install/setup_choices.h"
#include "vcl/bevel.h"
#include "vcl/bitmap.h"
#include "vcl/button.h"
#include "vcl/check_box.h"
#include "vcl/check_list_box.h"
#include "vcl/combo_box.h"
#include "vcl/edit.h"
#include "vcl/form.h"
#include "vcl/group_box.h"
#include "vcl/image.h"
#include "vcl/image_list.h"
#include "vcl/label.h"
#include "vcl/list_box.h"
#include "vcl/notebook.h"
#include "vcl/panel.h"
#include "vcl/progress_bar.h"
#include "vcl/rich_edit.h"
#include "win/registry.h"

namespace wizard {

class TMainForm : public vcl::TForm, public install::SetupChoices, public install::InstallWindow {
 public:
  TMainForm();

  // --- Controls, in declared order (children after their containers) ---
  vcl::TButton btnBack;
  vcl::TButton btnNextOK;
  vcl::TButton btnCancel;
  vcl::TBevel Bevel1;
  vcl::TNotebook Wizard;
  vcl::TLabel laWelcomeMessage;
  vcl::TPanel Panel1;
  vcl::TImage imgWelcomePage;
  vcl::TImage imgEULAPage;
  vcl::TLabel laEULAMessage;
  vcl::TImage imgLocationPage;
  vcl::TGroupBox gbInstallPath;
  vcl::TButton btnBrowse;
  vcl::TLabel Label1;
  vcl::TImage imgComponentsPage;
  vcl::TLabel Label2;
  vcl::TPanel Panel2;
  vcl::TEdit edInstallPath;
  vcl::TLabel Label3;
  vcl::TComboBox cbSCPath;
  vcl::TCheckBox cbDesktopShortCut;
  vcl::TImage imgShortcutsPage;
  vcl::TLabel laNeedSize;
  vcl::TListBox lbDrives;
  vcl::TRichEdit Memo1;
  vcl::TButton btnReinstallAll;
  vcl::TButton btnAddRemove;
  vcl::TButton btnRemoveAll;
  vcl::TImage imgAddRemovePage;
  vcl::TLabel Label4;
  vcl::TLabel Label5;
  vcl::TLabel Label6;
  vcl::TLabel Label7;
  vcl::TProgressBar PB;
  vcl::TCheckListBox cbComponents;
  vcl::TImageList ilSetup;
  vcl::TLabel laExplorerIntegration;
  vcl::TCheckListBox cbExplorerIntegration;

  // --- Handlers, in declared order ---
  void WizardPageChanged();
  void btnBackClick();
  void btnNextOKClick();
  void FormCreate();
  void FormDestroy();
  void btnCancelClick();
  void btnBrowseClick();
  void lbDrivesDrawItem(int index, vcl::TCanvas& canvas, const RECT& rect, UINT state);
  void lbDrivesMeasureItem(int index, int& height);
  void Memo1Enter();
  void FormShow();
  void btnRemoveAllClick();
  void btnAddRemoveClick();
  void btnReinstallAllClick();
  void cbComponentsDrawItem(int index, vcl::TCanvas& canvas, const RECT& rect, UINT state);
  void cbComponentsMeasureItem(int index, int& height);

  // --- Preparation steps (main_form_create.cpp and the page files) ---
  void LoadEulaText();
  int32_t PackageExpandedSize();
  void FillDriveList();

  // --- SetupChoices: read from the controls on every call ---
  std::string InstallPath() const override;
  bool ComponentChecked(Component item) const override;
  bool ExplorerIntegrationChecked(ExplorerItem item) const override;
  int ShortcutLocation() const override;
  bool DesktopShortcut() const override;

  // --- InstallWindow ---
  HWND OwnerWindow() const override;
  void CloseWizard() override;
  void ShowProgressBar() override;
  int ProgressPosition() const override;
  void SetProgressPosition(int position) override;
  void SetBusyCursor(bool busy) override;
  win::TRegIniFile& ProductKey() override;
  archive::TCompress& SetupArchive() override;

 private:
  std::unique_ptr<archive::TCompress> FSetupArchive;    // the archive component of the run, the form its owner
  std::unique_ptr<vcl::TBitmap> DriveBitmap;        // the component icons on their way, then the drive icon
  std::unique_ptr<win::TRegIniFile> FProductKey;    // the product key of the current user, open for the run
};

}  // namespace wizard
