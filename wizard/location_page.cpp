// Page 3, the install location: the folder dialog behind "О&бзор...", and the drive list (filled
// once at creation, each line drawn with the fixed-drive icon before its text).
#include "vcl/browse_for_folder.h"
#include "wizard/default_install_path.h"
#include "wizard/drive_list.h"
#include "wizard/main_form.h"

using namespace vcl;

namespace wizard {

namespace {

constexpr char kBrowseTitle[] = "Выберите папку, в которую следует установить Vellamix";
constexpr int kDriveLineHeight = 17;
constexpr COLORREF kFuchsia = RGB(255, 0, 255);
constexpr RECT kDriveIcon{0, 0, 16, 15};
constexpr int kDriveIconLeft = 5;
constexpr int kDriveTextLeft = 25;
constexpr int kDriveTextTop = 2;

}  // namespace

void TMainForm::btnBrowseClick() {
  std::string folder;
  if (BrowseForFolder(Handle(), kBrowseTitle, L"", folder)) edInstallPath.SetText(DefaultInstallPath(folder));
}

void TMainForm::FillDriveList() {
  lbDrives.Clear();
  for (const TDriveInfo& drive : FixedDrives()) lbDrives.Add(DriveLineText(drive));
}

void TMainForm::lbDrivesMeasureItem(int index, int& height) { height = kDriveLineHeight; }

void TMainForm::lbDrivesDrawItem(int index, TCanvas& canvas, const RECT& rect, UINT state) {
  canvas.FillRect(rect);
  if (DriveBitmap) {
    const RECT icon{rect.left + kDriveIconLeft, rect.top, rect.left + kDriveIconLeft + kDriveIcon.right,
                    rect.top + kDriveIcon.bottom};
    canvas.BrushCopy(icon, DriveBitmap->Handle(), kDriveIcon, kFuchsia);
  }
  canvas.TextOut(rect.left + kDriveTextLeft, rect.top + kDriveTextTop, DriveLineDrawnText(lbDrives.Items(index)));
}

}  // namespace wizard
