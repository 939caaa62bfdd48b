// Shortcuts made through the shell link object and read back through it: target, description,
// arguments, working folder, hot key and show command; the folders of the desktop and menu links;
// and the errors of a missing folder or an unresolvable shell folder.
#include <gtest/gtest.h>

#include "install/install_observer.h"
#include "install/shortcuts.h"
#include "tests/support/win/read_back.h"
#include "tests/support/win/scratch_folder.h"
#include "tests/win/fixed_choices.h"
#include "win/ole_error.h"

using namespace install;
using namespace win;
using namespace rtl;

namespace {

using win_test::FilePresent;
using win_test::ReadLink;

// The file name is the description plus ".lnk"; with an empty description it comes from the
// target's name instead.
const std::string kLinkName = "Архиватор Vellamix.lnk";

class ShortcutLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shell link object used by CreateShortcut and ReadLink needs COM on this thread; TearDown
    // pairs this call with CoUninitialize.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // These are the real shell folders of the user running the tests, which is why RemoveLinks
    // clears them before and after each test.
    desktop_ = GetSpecialFolderPath(nullptr, CSIDL_DESKTOPDIRECTORY);
    programs_ = GetSpecialFolderPath(nullptr, CSIDL_PROGRAMS);
    startMenu_ = GetSpecialFolderPath(nullptr, CSIDL_STARTMENU);
    RemoveLinks();
  }
  void TearDown() override {
    RemoveLinks();
    CoUninitialize();
  }
  void RemoveLinks() {
    for (const std::string& folder : {desktop_, programs_, startMenu_, programs_ + "\\Стандартные"})
      DeleteFileA((folder + "\\" + kLinkName).c_str());
    // RemoveDirectoryA removes only an empty folder, so it runs after the link inside has been
    // deleted. The folder exists only when a test made it.
    RemoveDirectoryA((programs_ + "\\Стандартные").c_str());
  }

  std::string desktop_, programs_, startMenu_;  // the shell folders of this user
  win_test::ScratchFolder scratch_{"vellamix-links"};  // the install folder of the test
};

TEST_F(ShortcutLinks, LinkHoldsEveryPropertyAndIsOverwritten) {
  const std::string target = scratch_.Path() + "Vellamix.exe";
  win_test::WriteFileText(target, "MZ");
  // Every property should read back unchanged. The show command is read from the file header, not
  // from the link object.
  CreateShortcut(target, "Архиватор Vellamix", scratch_.Path(), "/x \"a b\"", scratch_.Path(), 0x0341, SW_RESTORE);
  const auto link = ReadLink(scratch_.Path() + kLinkName);
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->target, target);
  EXPECT_EQ(link->description, "Архиватор Vellamix");
  EXPECT_EQ(link->arguments, "/x \"a b\"");
  EXPECT_EQ(link->workingDirectory, scratch_.Path());
  EXPECT_EQ(link->hotKey, 0x0341);
  EXPECT_EQ(link->showCommand, SW_RESTORE);

  // Writing to the same path replaces the link, so the empty arguments and zero hot key below
  // prove the old values are gone.
  CreateShortcut(target, "Архиватор Vellamix", scratch_.Path(), "", scratch_.Path(), 0, SW_SHOWNA);
  const auto again = ReadLink(scratch_.Path() + kLinkName);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->arguments, "");
  EXPECT_EQ(again->hotKey, 0);
  EXPECT_EQ(again->showCommand, SW_SHOWNA);
}

TEST_F(ShortcutLinks, EmptyDescriptionNamesTheLinkAfterTheTarget) {
  const std::string target = scratch_.Path() + "Vellamix.exe";
  win_test::WriteFileText(target, "MZ");
  // An empty description names the file after the target instead.
  CreateShortcut(target, "", scratch_.Path(), "", scratch_.Path(), 0, SW_RESTORE);
  EXPECT_TRUE(FilePresent(scratch_.Path() + "Vellamix.lnk"));
}

TEST_F(ShortcutLinks, MissingFolderFailsWithTheSystemMessageAndWritesNothing) {
  const std::string folder = scratch_.Path() + "Нет такой папки";
  try {
    CreateShortcut(scratch_.Path() + "Vellamix.exe", "Архиватор Vellamix", folder, "", scratch_.Path(), 0, 9);
    FAIL() << "a link saved into a missing folder";
  } catch (const EOleSysError& e) {
    EXPECT_FALSE(e.Message().empty());
    // A real failure should carry the system's text and a failing code, not the generic zero-code
    // message.
    EXPECT_NE(e.Message(), "OLE error 00000000");
    EXPECT_TRUE(FAILED(e.ErrorCode()));
  }
  EXPECT_FALSE(FilePresent(folder + "\\" + kLinkName));
}

TEST_F(ShortcutLinks, LinkPathLongerThanTheShellTakesStopsWithAnError) {
  // 250 characters plus the scratch path, a backslash and the link name exceed MAX_PATH, so the
  // error is ERROR_INSUFFICIENT_BUFFER wrapped in an HRESULT.
  const std::string folder = scratch_.Path() + std::string(250, 'd');
  try {
    CreateShortcut(scratch_.Path() + "Vellamix.exe", "Архиватор Vellamix", folder, "", scratch_.Path(), 0, 9);
    FAIL() << "a link path of " << folder.size() << " characters accepted";
  } catch (const EOleSysError& e) {
    EXPECT_EQ(e.ErrorCode(), HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_FALSE(e.Message().empty());
  }
}

TEST_F(ShortcutLinks, UnresolvableShellFolderStopsWithAClearError) {
  try {
    GetSpecialFolderPath(nullptr, 0x7E);
    FAIL() << "a path for a folder the shell does not know";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("Невозможно определить расположение папки"), std::string::npos) << e.Message();
  }
}

TEST_F(ShortcutLinks, DesktopLinkWorksInTheTargetsFolderAndShowsWithoutActivating) {
  const std::string target = scratch_.Path() + "Vellamix.exe";
  win_test::WriteFileText(target, "MZ");
  // The desktop link starts in the target's folder, shows without activating and has no hot key.
  EXPECT_TRUE(CreateDesktopShortcut(nullptr, target, "Архиватор Vellamix"));
  const auto link = ReadLink(desktop_ + "\\" + kLinkName);
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->target, target);
  EXPECT_EQ(link->workingDirectory, scratch_.Path());
  EXPECT_EQ(link->showCommand, SW_SHOWNA);
  EXPECT_EQ(link->hotKey, 0);
}

// The shortcut stage for each menu place, with and without the desktop link.
TEST_F(ShortcutLinks, ChosenPlacesGetExactlyTheirLinks) {
  // One set of choices is reused across stages; RemoveLinks between stages keeps each check
  // limited to that stage's links.
  win_test::FixedChoices choices;
  choices.installPath = scratch_.Path();
  const std::string target = scratch_.Path() + "Vellamix.exe";

  choices.shortcutLocation = SetupChoices::kNoMenuLink;
  choices.desktop = true;
  CreateChosenShortcuts(choices, nullptr, NoObserver());
  EXPECT_TRUE(FilePresent(desktop_ + "\\" + kLinkName));
  EXPECT_FALSE(FilePresent(programs_ + "\\" + kLinkName));
  EXPECT_FALSE(FilePresent(startMenu_ + "\\" + kLinkName));
  RemoveLinks();

  choices.desktop = false;
  choices.shortcutLocation = SetupChoices::kStartMenu;
  CreateChosenShortcuts(choices, nullptr, NoObserver());
  EXPECT_TRUE(FilePresent(startMenu_ + "\\" + kLinkName));
  EXPECT_FALSE(FilePresent(desktop_ + "\\" + kLinkName));
  RemoveLinks();

  choices.shortcutLocation = SetupChoices::kPrograms;
  CreateChosenShortcuts(choices, nullptr, NoObserver());
  const auto menu = ReadLink(programs_ + "\\" + kLinkName);
  ASSERT_TRUE(menu.has_value());
  // The target is built from installPath and does not have to exist.
  EXPECT_EQ(menu->target, target);  // the archiver need not exist
  EXPECT_EQ(menu->description, "Архиватор Vellamix");
  EXPECT_EQ(menu->workingDirectory, scratch_.Path());
  EXPECT_EQ(menu->showCommand, SW_RESTORE);
  RemoveLinks();

  // An index matching no place makes no menu link, and with the desktop off nothing is created at
  // all.
  choices.shortcutLocation = -1;
  CreateChosenShortcuts(choices, nullptr, NoObserver());
  EXPECT_FALSE(FilePresent(programs_ + "\\" + kLinkName));
}

TEST_F(ShortcutLinks, AccessoriesPlaceNeedsTheFolderAndKeepsTheDesktopLinkMadeBefore) {
  win_test::FixedChoices choices;
  choices.installPath = scratch_.Path();
  choices.desktop = true;
  choices.shortcutLocation = SetupChoices::kAccessories;
  // The desktop link is made before the missing Accessories folder makes the call throw, and the
  // call does not create that folder.
  EXPECT_THROW(CreateChosenShortcuts(choices, nullptr, NoObserver()), EOleSysError);
  EXPECT_TRUE(FilePresent(desktop_ + "\\" + kLinkName));
  EXPECT_FALSE(FilePresent(programs_ + "\\Стандартные"));

  // RemoveLinks in TearDown removes this folder again after its link.
  ASSERT_TRUE(CreateDirectoryA((programs_ + "\\Стандартные").c_str(), nullptr));
  CreateChosenShortcuts(choices, nullptr, NoObserver());
  const auto link = ReadLink(programs_ + "\\Стандартные\\" + kLinkName);
  ASSERT_TRUE(link.has_value());
  EXPECT_EQ(link->showCommand, SW_RESTORE);
}

}  // namespace
