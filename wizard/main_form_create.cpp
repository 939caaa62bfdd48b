// The wizard's preparation at creation and its clean-up at destruction. FormCreate runs while
// the start-up notice is on screen; an error in any step ends it there (the form's creation shows
// the error box) and the wizard is shown all the same.
#include "wizard/main_form.h"

#include "install/installed_record.h"
#include "install/wizard_pages.h"
#include "vcl/application.h"
#include "wizard/default_install_path.h"
#include "wizard/number_format.h"

using namespace install;
using namespace vcl;
using namespace archive;
using namespace win;

namespace wizard {

namespace {

// The colour that the bitmaps of the lists use as background.
constexpr COLORREF kFuchsia = RGB(255, 0, 255);
constexpr int kDefaultShortcutPlace = SetupChoices::kPrograms;

}  // namespace

void TMainForm::FormCreate() {
  SetCaption(Application.Title());
  FSetupArchive = std::make_unique<TCompress>(this);

  DriveBitmap = std::make_unique<TBitmap>();
  DriveBitmap->LoadFromResourceName("COMPONENT_ICONS");
  ilSetup.AddMasked(DriveBitmap->Handle(), kFuchsia);
  DriveBitmap->LoadFromResourceName("BMP_FIXED_DRIVE");

  for (TImage* image : {&imgAddRemovePage, &imgEULAPage, &imgLocationPage, &imgComponentsPage, &imgShortcutsPage}) {
    image->SetIcon(Application.Icon());
  }

  edInstallPath.SetText(DefaultInstallPath(GetProgramFilesDir()));
  LoadEulaText();
  cbSCPath.SetItemIndex(kDefaultShortcutPlace);
  FProductKey = std::make_unique<TRegIniFile>(kProductKeyPath);
  laNeedSize.SetCaption(NeedSizeCaption(PackageExpandedSize()));
  FillDriveList();

  Wizard.SetPageIndex(InstallationRecorded() ? pgAddRemove : pgWelcome);
  WizardPageChanged();

  for (int item = 0; item < cbComponents.Count(); ++item) cbComponents.SetChecked(item, true);
  for (int item = 0; item < cbExplorerIntegration.Count(); ++item) cbExplorerIntegration.SetChecked(item, true);
}

void TMainForm::FormDestroy() {
  FSetupArchive.reset();
  FProductKey.reset();
  DriveBitmap.reset();
}

}  // namespace wizard
