// TMainForm: construction from the layout table, the page flow (button table, Back, Next,
// Cancel with its confirmation), the maintenance page's buttons, and the form as the install
// steps see it (SetupChoices, InstallWindow).
#include "wizard/main_form.h"

#include "install/install_driver.h"
#include "install/maintenance_actions.h"
#include "install/remove_all.h"
#include "install/setup_messages.h"
#include "install/wizard_pages.h"
#include "rtl/exception.h"
#include "vcl/application.h"
#include "vcl/screen_cursor.h"
#include "wizard/main_form_layout.h"
#include "wizard/page_buttons.h"
#include "wizard/startup_form.h"

using namespace install;
using namespace vcl;
using namespace archive;
using namespace win;
using namespace rtl;

namespace wizard {

namespace {

// btnCancelClick asks this in a yes/no box; the doubled "\r\n" puts a blank line between the two
// sentences.
constexpr char kCancelQuestion[] = "Установка не завершена.\r\n\r\nВы действительно хотите прервать установку ?";

}  // namespace

// Members are built in the order the header declares them, not the order of this list. That order
// is safe only because each parent (the form, Wizard's pages, Panel1, gbInstallPath) is declared
// before the controls placed in it. ilSetup is absent here and is default-constructed.
TMainForm::TMainForm()
    : TForm("TMainForm", kMainFormLayout.Form),
      btnBack(*this, kMainFormLayout.btnBack),
      btnNextOK(*this, kMainFormLayout.btnNextOK),
      btnCancel(*this, kMainFormLayout.btnCancel),
      Bevel1(*this, kMainFormLayout.Bevel1),
      Wizard(*this, kMainFormLayout.Wizard),
      laWelcomeMessage(Wizard.Pages(pgWelcome), kMainFormLayout.laWelcomeMessage),
      Panel1(Wizard.Pages(pgWelcome), kMainFormLayout.Panel1),
      imgWelcomePage(Panel1, kMainFormLayout.imgWelcomePage),
      imgEULAPage(Wizard.Pages(pgEULA), kMainFormLayout.imgEULAPage),
      laEULAMessage(Wizard.Pages(pgEULA), kMainFormLayout.laEULAMessage),
      imgLocationPage(Wizard.Pages(pgLocation), kMainFormLayout.imgLocationPage),
      gbInstallPath(Wizard.Pages(pgLocation), kMainFormLayout.gbInstallPath),
      btnBrowse(gbInstallPath, kMainFormLayout.btnBrowse),
      Label1(Wizard.Pages(pgLocation), kMainFormLayout.Label1),
      imgComponentsPage(Wizard.Pages(pgComponents), kMainFormLayout.imgComponentsPage),
      Label2(Wizard.Pages(pgComponents), kMainFormLayout.Label2),
      Panel2(*this, kMainFormLayout.Panel2),
      edInstallPath(gbInstallPath, kMainFormLayout.edInstallPath),
      Label3(Wizard.Pages(pgShortcuts), kMainFormLayout.Label3),
      cbSCPath(Wizard.Pages(pgShortcuts), kMainFormLayout.cbSCPath),
      cbDesktopShortCut(Wizard.Pages(pgShortcuts), kMainFormLayout.cbDesktopShortCut),
      imgShortcutsPage(Wizard.Pages(pgShortcuts), kMainFormLayout.imgShortcutsPage),
      laNeedSize(Wizard.Pages(pgLocation), kMainFormLayout.laNeedSize),
      lbDrives(Wizard.Pages(pgLocation), kMainFormLayout.lbDrives),
      Memo1(Wizard.Pages(pgEULA), kMainFormLayout.Memo1),
      btnReinstallAll(Wizard.Pages(pgAddRemove), kMainFormLayout.btnReinstallAll),
      btnAddRemove(Wizard.Pages(pgAddRemove), kMainFormLayout.btnAddRemove),
      btnRemoveAll(Wizard.Pages(pgAddRemove), kMainFormLayout.btnRemoveAll),
      imgAddRemovePage(Wizard.Pages(pgAddRemove), kMainFormLayout.imgAddRemovePage),
      Label4(Wizard.Pages(pgAddRemove), kMainFormLayout.Label4),
      Label5(Wizard.Pages(pgAddRemove), kMainFormLayout.Label5),
      Label6(Wizard.Pages(pgAddRemove), kMainFormLayout.Label6),
      Label7(Wizard.Pages(pgAddRemove), kMainFormLayout.Label7),
      PB(*this, kMainFormLayout.PB),
      cbComponents(Wizard.Pages(pgComponents), kMainFormLayout.cbComponents),
      laExplorerIntegration(Wizard.Pages(pgComponents), kMainFormLayout.laExplorerIntegration),
      cbExplorerIntegration(Wizard.Pages(pgComponents), kMainFormLayout.cbExplorerIntegration) {
  // Label3's caption has an '&' accelerator; linking it here sends the focus to cbSCPath when that
  // key is pressed.
  Label3.SetFocusControl(cbSCPath);
  imgWelcomePage.LoadBitmapResource("WELCOME_PICTURE");

  // Each event forwards to its member handler through a lambda that captures this. The controls
  // are members of the form, so the handlers cannot outlive it.
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnDestroy = [this] { FormDestroy(); };
  Wizard.OnPageChanged = [this] { WizardPageChanged(); };
  btnBack.OnClick = [this] { btnBackClick(); };
  btnNextOK.OnClick = [this] { btnNextOKClick(); };
  btnCancel.OnClick = [this] { btnCancelClick(); };
  btnBrowse.OnClick = [this] { btnBrowseClick(); };
  lbDrives.OnDrawItem = [this](int index, TCanvas& canvas, const RECT& rect, UINT state) {
    lbDrivesDrawItem(index, canvas, rect, state);
  };
  lbDrives.OnMeasureItem = [this](int index, int& height) { lbDrivesMeasureItem(index, height); };
  Memo1.OnEnter = [this] { Memo1Enter(); };
  btnRemoveAll.OnClick = [this] { btnRemoveAllClick(); };
  btnAddRemove.OnClick = [this] { btnAddRemoveClick(); };
  btnReinstallAll.OnClick = [this] { btnReinstallAllClick(); };
  cbComponents.OnDrawItem = [this](int index, TCanvas& canvas, const RECT& rect, UINT state) {
    cbComponentsDrawItem(index, canvas, rect, state);
  };
  cbComponents.OnMeasureItem = [this](int index, int& height) { cbComponentsMeasureItem(index, height); };
}

// --- Page flow ---

void TMainForm::WizardPageChanged() {
  // The page's row of the button table decides the button state. When a row has no caption or
  // modal result, btnNextOK keeps the value the last page gave it. Panel2, the licence question,
  // shows only where the row asks for it.
  const TPageButtons buttons = PageButtons(Wizard.PageIndex());
  btnNextOK.SetVisible(buttons.NextVisible);
  Panel2.SetVisible(buttons.QuestionVisible);
  btnBack.SetVisible(buttons.BackVisible);
  if (buttons.NextCaption) btnNextOK.SetCaption(*buttons.NextCaption);
  if (buttons.NextModalResult) btnNextOK.ModalResult = *buttons.NextModalResult;
  btnCancel.SetCaption(buttons.CancelCaption);
}

// Back always moves to the page whose index is one lower. The page order is the order of the Pages
// list in the layout.
void TMainForm::btnBackClick() { Wizard.SetPageIndex(Wizard.PageIndex() - 1); }

// ModalResult follows btnNextOK.ModalResult, as WizardPageChanged sets it from the button table.
// mrNone moves one page on and mrOk starts the installation. Any other result does nothing here.
void TMainForm::btnNextOKClick() {
  if (ModalResult == mrNone) {
    Wizard.SetPageIndex(Wizard.PageIndex() + 1);
  } else if (ModalResult == mrOk) {
    // Back and Next are hidden before the run so they cannot be clicked again during it. They also
    // sit over the place where the progress bar appears.
    btnBack.Hide();
    btnNextOK.Hide();
    // The form is passed twice, once as the SetupChoices the steps read and once as the
    // InstallWindow they drive.
    RunInstallation(*this, *this);
  }
}

void TMainForm::btnCancelClick() {
  // Only the answer IDYES closes the form. The layout marks this button Cancel, so Esc presses it
  // too.
  if (SetupMessageBox(Handle(), kCancelQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES) Close();
}

void TMainForm::FormShow() {
  // The start-up notice is freed on the first show only. Setting the pointer to nullptr turns
  // later OnShow calls into no-ops.
  if (StartUpForm == nullptr) return;
  StartUpForm->Hide();
  Application.FreeForm(*StartUpForm);
  StartUpForm = nullptr;
}

// --- Maintenance page ---

void TMainForm::btnRemoveAllClick() { RemoveAll(*this); }

void TMainForm::btnAddRemoveClick() { Wizard.SetPageIndex(kAddRemoveTargetPage); }

void TMainForm::btnReinstallAllClick() { Wizard.SetPageIndex(kReinstallAllTargetPage); }

// --- SetupChoices ---

std::string TMainForm::InstallPath() const { return edInstallPath.Text(); }

// The value of item is used as the row of cbComponents. Component's order must therefore match the
// Items order in the layout: the archiver, the documentation, the console extractor.
bool TMainForm::ComponentChecked(Component item) const { return cbComponents.Checked(item); }

bool TMainForm::ExplorerIntegrationChecked(ExplorerItem item) const { return cbExplorerIntegration.Checked(item); }

// Gives the combo's row, 0 to 3 in the layout's Items order, from "no shortcuts" to the last
// folder. FormCreate selects kPrograms, so SetupChoices' constants must follow this order.
int TMainForm::ShortcutLocation() const { return cbSCPath.ItemIndex(); }

bool TMainForm::DesktopShortcut() const { return cbDesktopShortCut.Checked(); }

// --- InstallWindow ---

HWND TMainForm::OwnerWindow() const { return Handle(); }

void TMainForm::CloseWizard() { Close(); }

void TMainForm::ShowProgressBar() { PB.Show(); }

int TMainForm::ProgressPosition() const { return PB.Position(); }

void TMainForm::SetProgressPosition(int position) { PB.SetPosition(position); }

void TMainForm::SetBusyCursor(bool busy) { Screen.SetCursor(busy ? TCursor::crHourGlass : TCursor::crDefault); }

TRegIniFile& TMainForm::ProductKey() {
  // FProductKey is created partway through FormCreate and cleared by FormDestroy. If an earlier
  // step fails, or after destruction, this throws instead of dereferencing null.
  if (!FProductKey) throw Exception("The product key was not opened: the wizard's preparation failed");
  return *FProductKey;
}

TCompress& TMainForm::SetupArchive() {
  // FSetupArchive is the first object FormCreate makes. LoadEulaText, which runs later in
  // FormCreate, already depends on it through this accessor.
  if (!FSetupArchive) throw Exception("The archive component was not created: the wizard's preparation failed");
  return *FSetupArchive;
}

}  // namespace wizard
