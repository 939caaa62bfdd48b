// The installer end to end through the real setup.exe: each scenario (run in a fresh Wine prefix
// by run_scenario.sh) walks the wizard as a user does, presses "Готово" or "Удалить &все",
// answers the message boxes, and then checks what Windows holds: the files with their contents,
// attributes and dates, the registry values, and the link files read back through the shell.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "install/shortcuts.h"
#include "rtl/string_list.h"
#include "tests/e2e/setup_process.h"
#include "tests/e2e/setup_scenario.h"
#include "tests/support/win/message_box_watcher.h"
#include "tests/support/win/read_back.h"
#include "tests/support/win/run_program.h"
#include "win/unique_handle.h"
#include "wizard/main_form_ids.h"

using namespace install;
using namespace win;
using namespace rtl;
using namespace wizard;

namespace {

using win_test::FilePresent;
using win_test::FileText;
using win_test::KeyPresent;
using win_test::LastWriteDosDate;
using win_test::ReadLink;
using win_test::ReadRaw;
using win_test::RunProgram;

constexpr wchar_t kCompletedInstall[] = L"Установка Vellamix завершена.\r\n\r\nСпасибо за интерес к Vellamix.";
constexpr wchar_t kConfirmRemoval[] = L"Вы действительно хотите удалить все установленные компоненты ?";
constexpr wchar_t kCompletedRemoval[] = L"Удаление всех компонентов завершено.";
constexpr wchar_t kCancelQuestion[] = L"Установка не завершена.\r\n\r\nВы действительно хотите прервать установку ?";
// Height of one item of the component list, and the x of its check strip.
constexpr int kComponentItemHeight = 18;
constexpr int kCheckStripX = 5;

class InstallScenario : public SetupScenario {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    SetupScenario::SetUp();
  }
  void TearDown() override {
    setup_.reset();
    CoUninitialize();
  }

  void Press(int buttonId, int expectedPage) {
    PostClick(Control(buttonId));
    ASSERT_TRUE(WaitPage(expectedPage)) << "page " << CurrentPage();
  }
  // Waits for the next box, checks its text and answers it.
  void ExpectBox(const std::wstring& text, int button) {
    HWND box = WaitBox();
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_EQ(BoxText(box), text);
    Answer(box, button);
  }
  // Walks from the welcome page to the shortcuts page, typing the install path when one is given
  // and clearing the listed components.
  void WalkToShortcuts(const std::wstring& typedPath, std::initializer_list<int> untickedComponents) {
    Start();
    ASSERT_TRUE(WaitPage(1));
    Press(idBtnNextOK, 2);
    Press(idBtnNextOK, 3);
    if (!typedPath.empty())
      SendMessageW(Control(idEdInstallPath), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typedPath.c_str()));
    Press(idBtnNextOK, 4);
    HWND components = Control(idCbComponents);
    for (int item : untickedComponents) {
      PostMouseClick(components, kCheckStripX, item * kComponentItemHeight + kComponentItemHeight / 2);
      ASSERT_TRUE(WaitFor([&] { return SendMessageW(components, LB_GETITEMDATA, item, 0) == 0; }))
          << "component " << item << " stayed ticked";
    }
    Press(idBtnNextOK, 5);
  }
  void ChooseShortcuts(int place, bool desktop) {
    SendMessageW(Control(idCbSCPath), CB_SETCURSEL, place, 0);
    if (desktop) {
      PostClick(Control(idCbDesktopShortCut));
      ASSERT_TRUE(WaitFor([&] { return SendMessageW(Control(idCbDesktopShortCut), BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    }
  }
  void Finish() { PostClick(Control(idBtnNextOK)); }

  // Every component file in folder equals its package entry, with its attributes and date.
  void ExpectInstalledFile(const std::string& folder, const char* entry, const char* target, uint16_t added) {
    const std::string path = folder + target;
    const win_test::PackageEntry expected = win_test::ReadPackageEntry(*OpenSetupPackage(), entry);
    ASSERT_FALSE(expected.data.empty()) << entry;
    EXPECT_TRUE(FileText(path) == expected.data) << path;
    EXPECT_EQ(GetFileAttributesA(path.c_str()), static_cast<DWORD>(expected.attributes | added)) << path;
    EXPECT_EQ(LastWriteDosDate(path), expected.fileDate) << path;
  }
  std::string Programs() const { return GetSpecialFolderPath(nullptr, CSIDL_PROGRAMS); }
  std::string Desktop() const { return GetSpecialFolderPath(nullptr, CSIDL_DESKTOPDIRECTORY); }
};

// Defaults throughout; then the next start opens the maintenance page, Remove all with No
// changes nothing, and with Yes removes the installation but keeps the file types.
TEST_F(InstallScenario, DefaultInstallationThenMaintenanceAndRemoveAll) {
  WalkToShortcuts(L"", {});
  Shot(L"install_page5_defaults");
  Finish();
  ExpectBox(kCompletedInstall, IDOK);
  ExpectExitsNormally();

  const std::string& folder = kDefaultFolder;
  ExpectInstalledFile(folder, "\\unsetup.exe", "UnSetUp.exe", FILE_ATTRIBUTE_HIDDEN);
  ExpectInstalledFile(folder, "\\vellamix.exe", "Vellamix.exe", 0);
  ExpectInstalledFile(folder, "\\Vellamix.HLP", "Help\\Vellamix.hlp", 0);
  ExpectInstalledFile(folder, "\\Vellamix.CNT", "Help\\Vellamix.cnt", 0);
  ExpectInstalledFile(folder, "\\zoded.exe", "ZoDED.exe", 0);
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, kRecord, "EXE").text, folder + "Vellamix.exe");
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, kRecord, "HLP").text, folder + "Help\\Vellamix.hlp");
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, kRecord, "CNT").text, folder + "Help\\Vellamix.cnt");
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, kRecord, "CON").text, folder + "ZoDED.exe");
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, kRecord, "Root Directory").text, folder);
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, kRecord, "Setup Location").text, LowerCase(SetupPathAnsi()));
  const std::string program = "c:\\program files\\orrindale\\vellamix\\vellamix.exe";
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, ".vma", "").text, "Vellamix.VMA");
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, ".vmt", "Content Type").text, "application/x-compressed");
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, "Vellamix.VMT\\DefaultIcon", "").text, program + ",1");
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, "Vellamix.VMA\\shell\\open\\command", "").text,
            "\"" + program + "\" \"%1\"");
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, "Directory\\shell\\vellamix", "").text, "&Упаковать...");
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, "Directory\\shell\\vellamix\\command", "").text,
            "\"" + program + "\" /fi \"%1\"");
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, "DisplayName").text, "Архиватор Vellamix");
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, "UninstallString").text, "\"" + folder + "UnSetUp.exe\"");
  const auto link = ReadLink(Programs() + "\\" + kLinkName);
  ASSERT_TRUE(link.has_value()) << "no link in the Programs folder";
  EXPECT_EQ(link->target, folder + "Vellamix.exe");
  EXPECT_EQ(link->workingDirectory, folder);
  EXPECT_EQ(link->description, "Архиватор Vellamix");
  EXPECT_EQ(link->arguments, "");
  EXPECT_EQ(link->showCommand, SW_RESTORE);
  EXPECT_FALSE(FilePresent(Desktop() + "\\" + kLinkName));

  // The next start opens the maintenance page; Remove all with No changes nothing.
  Start();
  ASSERT_TRUE(WaitFor([&] { return CurrentPage() == 0; })) << "page " << CurrentPage();
  EXPECT_FALSE(IsWindowEnabled(Control(idBtnAddRemove)));
  EXPECT_FALSE(IsWindowEnabled(Control(idBtnReinstallAll)));
  Shot(L"install_maintenance");
  PostClick(Control(idBtnRemoveAll));
  ExpectBox(kConfirmRemoval, IDNO);
  EXPECT_EQ(CurrentPage(), 0);
  EXPECT_TRUE(FilePresent(folder + "Vellamix.exe"));
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, kRecord));

  // Yes: files, folders, record, product key and Uninstall entry go; the file types stay.
  PostClick(Control(idBtnRemoveAll));
  ExpectBox(kConfirmRemoval, IDYES);
  ExpectBox(kCompletedRemoval, IDOK);
  ExpectExitsNormally();
  EXPECT_FALSE(FilePresent(folder));
  EXPECT_TRUE(FilePresent("C:\\Program Files\\Orrindale"));
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, kProduct));
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, "Software\\Quistarel\\Vellamix"));
  EXPECT_FALSE(KeyPresent(HKEY_LOCAL_MACHINE, kUninstall));
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, "Vellamix.VMA\\shell\\open\\command", "").text,
            "\"" + program + "\" \"%1\"");
  EXPECT_TRUE(FilePresent(Programs() + "\\" + kLinkName));  // links stay

  // And the start after that is a first start again.
  Start();
  EXPECT_TRUE(WaitFor([&] { return CurrentPage() == 1; })) << "page " << CurrentPage();
}

// A typed path without a trailing backslash, help unticked, no menu link but the desktop link;
// then the installed programs run with their registered command lines, and the uninstaller removes
// the installation and what pointed at it.
TEST_F(InstallScenario, TypedPathWithoutHelpAndDesktopLinkThenProgramsAndUninstaller) {
  WalkToShortcuts(L"C:\\Tools\\Архиватор", {1});
  ChooseShortcuts(0, true);
  Shot(L"install_page5_desktop");
  Finish();
  ExpectBox(kCompletedInstall, IDOK);
  ExpectExitsNormally();

  const std::string folder = "C:\\Tools\\Архиватор\\";
  EXPECT_TRUE(FilePresent(folder + "Vellamix.exe"));
  EXPECT_TRUE(FilePresent(folder + "ZoDED.exe"));
  EXPECT_FALSE(FilePresent(folder + "Help"));
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, kRecord, "Root Directory").text, folder);
  EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, kRecord, "HLP").present);
  EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, kRecord, "CNT").present);
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, "Vellamix.VMA\\shell\\open\\command", "").text,
            "\"c:\\tools\\Архиватор\\vellamix.exe\" \"%1\"");
  const auto link = ReadLink(Desktop() + "\\" + kLinkName);
  ASSERT_TRUE(link.has_value()) << "no desktop link";
  EXPECT_EQ(link->target, folder + "Vellamix.exe");
  EXPECT_EQ(link->workingDirectory, folder);
  EXPECT_EQ(link->showCommand, SW_SHOWNA);
  EXPECT_FALSE(FilePresent(Programs() + "\\" + kLinkName));

  // The folder command packs a folder with a progress window and says so; the open command shows
  // the archive it made in the archiver window.
  CreateDirectoryA("C:\\Data", nullptr);
  win_test::WriteFileText("C:\\Data\\note.txt", "Упакуй меня.\r\n");
  auto run = [](const std::string& commandLine) { return RunProgram(commandLine).exitCode; };
  auto withArgument = [](std::string command, const std::string& argument) {
    return command.replace(command.find("%1"), 2, argument);
  };
  {
    win_test::MessageBoxWatcher boxes({IDOK}, 0, "Архиватор Vellamix");
    EXPECT_EQ(run(withArgument(ReadRaw(HKEY_CLASSES_ROOT, "Directory\\shell\\vellamix\\command", "").text, "C:\\Data")), 0);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Папка «C:\\Data» упакована в архив «C:\\Data.vma»: 1 файл."});
  }
  EXPECT_TRUE(FilePresent("C:\\Data.vma"));
  ExpectArchiveWindowUntilClosed(
      withArgument(ReadRaw(HKEY_CLASSES_ROOT, "Vellamix.VMA\\shell\\open\\command", "").text, "C:\\Data.vma"),
      L"Архиватор Vellamix - Data.vma");
  EXPECT_EQ(run("\"" + folder + "ZoDED.exe\" x C:\\Data.vma -o C:\\Unpacked -q"), 0);
  EXPECT_EQ(FileText("C:\\Unpacked\\note.txt"), "Упакуй меня.\r\n");

  // The uninstaller, as the Uninstall entry starts it.
  EXPECT_EQ(run(ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, "UninstallString").text), 0);
  auto boxOfAnyProcess = [] {
    HWND box = FindWindowW(L"#32770", kSetupTitle);
    return box != nullptr && IsWindowVisible(box) ? box : nullptr;
  };
  HWND box = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (box = boxOfAnyProcess()) != nullptr; })) << "the uninstaller asked nothing";
  EXPECT_EQ(BoxText(box), kConfirmRemoval);
  Answer(box, IDYES);
  ASSERT_TRUE(WaitFor([&] { return (box = boxOfAnyProcess()) != nullptr; })) << "the uninstaller said nothing";
  EXPECT_EQ(BoxText(box), kCompletedRemoval);
  Answer(box, IDOK);
  EXPECT_TRUE(WaitFor([&] { return !KeyPresent(HKEY_LOCAL_MACHINE, kUninstall); }));
  EXPECT_FALSE(FilePresent(folder));
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, kProduct));
  // Unlike the wizard's Remove all, the uninstaller also takes away what pointed at the archiver,
  // the keys above the product key last; the folder the user chose keeps its parent.
  EXPECT_TRUE(WaitFor([&] { return !KeyPresent(HKEY_CURRENT_USER, "Software\\Quistarel"); }));
  EXPECT_FALSE(FilePresent(Desktop() + "\\" + kLinkName));
  for (const char* key : {".vma", ".vmt", "Vellamix.VMA", "Vellamix.VMT", "Directory\\shell\\vellamix"})
    EXPECT_FALSE(KeyPresent(HKEY_CLASSES_ROOT, key)) << key;
  EXPECT_TRUE(FilePresent("C:\\Tools"));
}

// No component ticked: the uninstaller copy, the Uninstall entry and the record's two closing
// values are still written, and the menu link points to an archiver that is not there.
TEST_F(InstallScenario, NoComponentStillRecordsTheInstallation) {
  WalkToShortcuts(L"", {0, 1, 2});
  Finish();
  ExpectBox(kCompletedInstall, IDOK);
  ExpectExitsNormally();
  EXPECT_TRUE(FilePresent(kDefaultFolder + "UnSetUp.exe"));
  EXPECT_FALSE(FilePresent(kDefaultFolder + "Vellamix.exe"));
  EXPECT_EQ(win_test::ValueNames(HKEY_CURRENT_USER, kRecord),
            (std::vector<std::string>{"Root Directory", "Setup Location"}));
  EXPECT_TRUE(KeyPresent(HKEY_LOCAL_MACHINE, kUninstall));
  const auto link = ReadLink(Programs() + "\\" + kLinkName);
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->target, kDefaultFolder + "Vellamix.exe");
}

// Place 3 without a "Стандартные" folder: the error box with the system's message; the files and
// record values written before stay, the registration step does not run, Back and Next stay
// hidden; Cancel ends the program and the next start finds the installation.
TEST_F(InstallScenario, AccessoriesPlaceWithoutItsFolderStopsWithTheSystemMessage) {
  WalkToShortcuts(L"", {});
  ChooseShortcuts(3, true);
  Finish();
  HWND box = WaitBox();
  ASSERT_NE(box, nullptr) << "no error box";
  const std::wstring message = BoxText(box);
  EXPECT_FALSE(message.empty());
  EXPECT_NE(message, kCompletedInstall);
  EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
  EXPECT_EQ(GetDlgItem(box, IDYES), nullptr);
  Shot(L"install_accessories_error");
  Answer(box, IDOK);
  EXPECT_FALSE(IsWindowVisible(Control(idBtnBack)));
  EXPECT_FALSE(IsWindowVisible(Control(idBtnNextOK)));
  EXPECT_TRUE(IsWindowVisible(Control(idBtnCancel)));
  EXPECT_TRUE(IsWindowVisible(Control(idPB)));
  EXPECT_EQ(SendMessageW(Control(idPB), PBM_GETPOS, 0, 0), 100);
  EXPECT_TRUE(FilePresent(Desktop() + "\\" + kLinkName));
  EXPECT_TRUE(FilePresent(kDefaultFolder + "ZoDED.exe"));
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, kRecord, "CON").text, kDefaultFolder + "ZoDED.exe");
  EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, kRecord, "Root Directory").present);
  EXPECT_FALSE(KeyPresent(HKEY_CLASSES_ROOT, "Vellamix.VMA"));

  PostClick(Control(idBtnCancel));
  ExpectBox(kCancelQuestion, IDYES);
  ExpectExitsNormally();
  Start();
  EXPECT_TRUE(WaitFor([&] { return CurrentPage() == 0; })) << "page " << CurrentPage();
}

// A target file held open by another process: the file-creation message; the uninstaller copy
// written before it stays; Back and Next stay hidden.
TEST_F(InstallScenario, TargetFileInUseStopsWithTheFileCreationMessage) {
  TFileHandle holder = HoldArchiverInDefaultFolder();
  ASSERT_TRUE(holder);
  WalkToShortcuts(L"", {});
  Finish();
  HWND box = WaitBox();
  ASSERT_NE(box, nullptr) << "no error box";
  EXPECT_EQ(BoxText(box), L"Невозможно создать файл 'C:\\Program Files\\Orrindale\\Vellamix\\Vellamix.exe'.");
  Shot(L"install_file_in_use");
  Answer(box, IDOK);
  holder.Reset();
  EXPECT_FALSE(IsWindowVisible(Control(idBtnBack)));
  EXPECT_FALSE(IsWindowVisible(Control(idBtnNextOK)));
  EXPECT_EQ(SendMessageW(Control(idPB), PBM_GETPOS, 0, 0), 20);
  EXPECT_TRUE(FilePresent(kDefaultFolder + "UnSetUp.exe"));
  EXPECT_EQ(FileText(kDefaultFolder + "Vellamix.exe"), "running");
  EXPECT_TRUE(KeyPresent(HKEY_LOCAL_MACHINE, kUninstall));
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, kRecord));
}

}  // namespace
