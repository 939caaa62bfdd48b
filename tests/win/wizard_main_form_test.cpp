// The wizard form made in the test program from the setup's own resources: its preparation
// (defaults, the licence, the needed size, the drive list, the start page chosen by the record of
// an earlier installation), its button row on every page, the page flow of Back and Next, the
// cancel confirmation, and SetupChoices read from the controls.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "install/installed_record.h"
#include "rtl/stream.h"
#include "tests/support/win/message_box_watcher.h"
#include "tests/support/win/read_back.h"
#include "vcl/application.h"
#include "wizard/default_install_path.h"
#include "wizard/drive_list.h"
#include "wizard/main_form.h"
#include "wizard/main_form_ids.h"
#include "wizard/number_format.h"

using namespace install;
using namespace vcl;
using namespace archive;
using namespace rtl;
using namespace wizard;

namespace {

// The mere presence of this key records an earlier installation and picks the maintenance page. It
// lies below kProductKey, so deleting the product key removes it too.
constexpr char kRecordKey[] = "Software\\Quistarel\\Vellamix\\1.0\\Installed Components";
constexpr char kProductKey[] = "Software\\Quistarel\\Vellamix\\1.0";

// The package's expanded size, read straight from the resource.
int64_t PackageSizeFromResource() {
  // The size is computed without the form. A missing resource gives -1, which fails the ASSERT_GT
  // in the test that uses this.
  HRSRC info = FindResourceA(nullptr, "PACKAGE", "VELLAMIX");
  if (info == nullptr) return -1;
  TCustomMemoryStream resource(LockResource(LoadResource(nullptr, info)), SizeofResource(nullptr, info));
  TStringList entries;
  TCompress archive;
  archive.ListEntries(resource, entries);
  int64_t total = 0;
  // Each entry's object is a TCompressedFileInfo. The entry list is cleared only after the sum has
  // read all of them.
  for (int i = 0; i < entries.Count(); ++i) total += static_cast<TCompressedFileInfo*>(entries.Objects(i))->ExpandedSize;
  TCompress::ClearEntryList(&entries);
  return total;
}

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The title is set before the form is created because the form's caption and the confirmation
    // box's caption come from it.
    Application.SetTitle("Мастер установки Vellamix");
    win_test::DeleteTree(HKEY_CURRENT_USER, kProductKey);
  }
  void TearDown() override {
    // A test that has already called DoDestroy resets form_ itself, so this call is skipped for
    // it.
    if (form_) form_->DoDestroy();
    form_.reset();
    win_test::DeleteTree(HKEY_CURRENT_USER, kProductKey);
    // Tests that expect no box leave expectedBoxes_ at 0. Any box raised then fails here, and the
    // text of the last box is printed.
    EXPECT_TRUE(watcher_.Boxes().size() == expectedBoxes_) << "unexpected message box: "
                                                            << (watcher_.Texts().empty() ? "" : watcher_.Texts().back());
  }
  TMainForm& Create() {
    form_ = std::make_unique<TMainForm>();
    // DoCreate has to run before Show.
    form_->DoCreate();
    form_->Show();
    return *form_;
  }
  // The button row as it is on screen: back shown, next shown, question shown, captions.
  void ExpectRow(int page, bool back, bool next, bool question, const char* nextCaption, int nextResult,
                 const char* cancelCaption) {
    TMainForm& f = *form_;
    EXPECT_EQ(f.Wizard.PageIndex(), page);
    EXPECT_EQ(f.btnBack.Visible(), back) << "page " << page;
    EXPECT_EQ(f.btnNextOK.Visible(), next) << "page " << page;
    EXPECT_EQ(f.Panel2.Visible(), question) << "page " << page;
    EXPECT_EQ(f.btnNextOK.Caption(), nextCaption) << "page " << page;
    EXPECT_EQ(f.btnNextOK.ModalResult, nextResult) << "page " << page;
    EXPECT_EQ(f.btnCancel.Caption(), cancelCaption) << "page " << page;
    // PB must stay hidden on every page this checks.
    EXPECT_FALSE(f.PB.Visible());
  }

  // The watcher is given IDNO as its answers, so a confirmation that is raised is refused and the
  // wizard stays open.
  win_test::MessageBoxWatcher watcher_{{IDNO, IDNO, IDNO}};
  size_t expectedBoxes_ = 0;  // message boxes the test means to answer
  std::unique_ptr<TMainForm> form_;
};

TEST_F(MainFormTest, FirstStartOpensTheWelcomePageWithTheDefaultChoices) {
  TMainForm& form = Create();
  EXPECT_EQ(form.Caption(), "Мастер установки Vellamix");
  // Page 1 is the first-start page; page 0 is the maintenance page (see the test below).
  ExpectRow(1, false, true, false, "Далее >", mrNone, "Отмена");
  EXPECT_TRUE(win_test::KeyPresent(HKEY_CURRENT_USER, kProductKey)) << "the product key is made at creation";
  EXPECT_FALSE(win_test::KeyPresent(HKEY_CURRENT_USER, kRecordKey));

  // The defaults, through the interface the install steps read them with.
  const SetupChoices& choices = form;
  EXPECT_EQ(choices.InstallPath(), "C:\\Program Files\\Orrindale\\Vellamix\\");
  EXPECT_TRUE(choices.ComponentChecked(SetupChoices::kArchiver));
  EXPECT_TRUE(choices.ComponentChecked(SetupChoices::kHelp));
  EXPECT_TRUE(choices.ComponentChecked(SetupChoices::kConsoleUnpacker));
  EXPECT_TRUE(choices.ExplorerIntegrationChecked(SetupChoices::kOpenArchives));
  EXPECT_TRUE(choices.ExplorerIntegrationChecked(SetupChoices::kPackFolders));
  EXPECT_EQ(choices.ShortcutLocation(), SetupChoices::kPrograms);
  // ShortcutLocation is an index into cbSCPath's items. Index 0 is kNoMenuLink, as the change
  // below shows.
  EXPECT_EQ(form.cbSCPath.Items(choices.ShortcutLocation()), "Программы");
  EXPECT_FALSE(choices.DesktopShortcut());

  // The choices are the controls: a change shows at once.
  form.edInstallPath.SetText("D:\\Apps\\");
  // Component index 1 is the help component, as the check below shows.
  form.cbComponents.SetChecked(1, false);
  form.cbSCPath.SetItemIndex(0);
  form.cbDesktopShortCut.SetChecked(true);
  EXPECT_EQ(choices.InstallPath(), "D:\\Apps\\");
  EXPECT_FALSE(choices.ComponentChecked(SetupChoices::kHelp));
  EXPECT_EQ(choices.ShortcutLocation(), SetupChoices::kNoMenuLink);
  EXPECT_TRUE(choices.DesktopShortcut());
}

TEST_F(MainFormTest, PreparationFillsTheLicenceTheNeededSizeAndTheDriveList) {
  TMainForm& form = Create();
  const std::string licence = form.Memo1.Text();
  // rfind with position 0 returns 0 only when the text starts with the heading.
  EXPECT_EQ(licence.rfind("ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ", 0), 0u) << licence.substr(0, 40);
  EXPECT_EQ(licence.find("\\rtf"), std::string::npos) << "shown as rich text, not as its source";

  const int64_t packageSize = PackageSizeFromResource();
  ASSERT_GT(packageSize, 0);
  EXPECT_EQ(form.PackageExpandedSize(), packageSize);
  EXPECT_EQ(form.laNeedSize.Caption(), NeedSizeCaption(packageSize));

  const std::vector<TDriveInfo> drives = FixedDrives();
  ASSERT_EQ(form.lbDrives.Count(), static_cast<int>(drives.size()));
  for (int i = 0; i < form.lbDrives.Count(); ++i) {
    const std::string line = form.lbDrives.Items(i);
    const std::string expected = DriveLineText(drives[static_cast<size_t>(i)]);
    // The free bytes may have moved since; the rest of the line is fixed.
    EXPECT_EQ(line.substr(0, line.find(")      ") + 7), expected.substr(0, expected.find(")      ") + 7));
    EXPECT_EQ(SendMessageA(form.lbDrives.Handle(), LB_GETITEMHEIGHT, i, 0), 17);
  }
  EXPECT_EQ(form.lbDrives.ItemIndex(), -1) << "no drive line is selected";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SendMessageA(form.cbComponents.Handle(), LB_GETITEMHEIGHT, i, 0), 18);
  EXPECT_EQ(SendMessageA(form.cbExplorerIntegration.Handle(), LB_GETITEMHEIGHT, 0, 0), 13);
  EXPECT_EQ(form.ilSetup.Count(), 3) << "the three component icons";
}

TEST_F(MainFormTest, ARecordedInstallationEvenWithoutValuesOpensTheMaintenancePage) {
  // The key is created with no values; its presence alone chooses page 0.
  ASSERT_TRUE(win_test::CreateKey(HKEY_CURRENT_USER, kRecordKey));

  TMainForm& form = Create();
  EXPECT_EQ(form.Wizard.PageIndex(), 0);
  EXPECT_FALSE(form.btnBack.Visible());
  EXPECT_FALSE(form.btnNextOK.Visible());
  EXPECT_EQ(form.btnCancel.Caption(), "В&ыход");
  // On the maintenance page only Remove All is enabled.
  EXPECT_FALSE(form.btnAddRemove.Enabled());
  EXPECT_FALSE(form.btnReinstallAll.Enabled());
  EXPECT_TRUE(form.btnRemoveAll.Enabled());
  // The defaults do not depend on the earlier installation.
  EXPECT_EQ(form.InstallPath(), "C:\\Program Files\\Orrindale\\Vellamix\\");
  EXPECT_TRUE(form.ComponentChecked(SetupChoices::kHelp));
}

TEST_F(MainFormTest, NextAndBackWalkThePagesWithTheButtonRowOfEach) {
  TMainForm& form = Create();
  form.btnNextOK.Click();
  ExpectRow(2, false, true, true, "Да", mrNone, "Нет");
  form.btnNextOK.Click();
  ExpectRow(3, true, true, false, "Далее >", mrNone, "Отмена");
  form.btnNextOK.Click();
  ExpectRow(4, true, true, false, "Далее >", mrNone, "Отмена");
  form.btnNextOK.Click();
  ExpectRow(5, true, true, false, "Готово", mrOk, "Отмена");
  form.btnBack.Click();
  ExpectRow(4, true, true, false, "Далее >", mrNone, "Отмена");
  form.btnNextOK.Click();  // moves on instead of installing
  ExpectRow(5, true, true, false, "Готово", mrOk, "Отмена");
  // The maintenance page leaves Next's caption and modal result as they were.
  form.Wizard.SetPageIndex(0);
  ExpectRow(0, false, false, false, "Готово", mrOk, "В&ыход");
  form.Wizard.SetPageIndex(3);
  // Back from page 3 returns to page 2 and restores that page's Yes/No row.
  form.btnBack.Click();
  ExpectRow(2, false, true, true, "Да", mrNone, "Нет");
}

TEST_F(MainFormTest, CancelAsksForConfirmationAndNoKeepsThePage) {
  expectedBoxes_ = 1;
  TMainForm& form = Create();
  form.btnNextOK.Click();
  // Cancel still asks for confirmation even though its caption on page 2 is "Нет".
  form.btnCancel.Click();
  ASSERT_EQ(watcher_.Boxes().size(), 1u);
  const win_test::SeenBox box = watcher_.Boxes()[0];
  EXPECT_EQ(box.caption, "Мастер установки Vellamix");
  EXPECT_EQ(box.text, "Установка не завершена.\r\n\r\nВы действительно хотите прервать установку ?");
  EXPECT_TRUE(box.hasYesNo);
  // The No answer keeps page 2 with its row, and the form stays shown.
  ExpectRow(2, false, true, true, "Да", mrNone, "Нет");
  EXPECT_TRUE(form.Visible());
}

TEST_F(MainFormTest, TheLicenceViewPassesTheFocusToYes) {
  TMainForm& form = Create();
  form.btnNextOK.Click();
  SendMessageA(form.Memo1.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 40));
  SendMessageA(form.Memo1.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(40, 40));
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  EXPECT_EQ(GetFocus(), form.btnNextOK.Handle());
}

TEST_F(MainFormTest, DestructionReleasesTheArchiveComponentAndTheProductKey) {
  TMainForm& form = Create();
  EXPECT_NO_THROW(form.SetupArchive());
  EXPECT_NE(form.ProductKey().CurrentKey(), nullptr);
  form.DoDestroy();
  // After DoDestroy both accessors throw. form_ is reset next so that TearDown does not call
  // DoDestroy a second time.
  EXPECT_THROW(form.SetupArchive(), Exception);
  EXPECT_THROW(form.ProductKey(), Exception);
  form_.reset();
}

}  // namespace
