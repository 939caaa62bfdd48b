// What the uninstaller removes after Remove all, against the real registry, file system and shell
// link object: a registration, link or empty parent goes when it still names the removed program
// (or holds nothing), and stays when it has been taken over by another program or holds something.
#include <gtest/gtest.h>

#include <shlobj.h>

#include "install/dangling_registrations.h"
#include "install/dangling_shortcuts.h"
#include "install/empty_parents.h"
#include "install/install_observer.h"
#include "install/registered_program.h"
#include "install/registrations.h"
#include "install/shortcuts.h"
#include "tests/support/win/read_back.h"
#include "tests/support/win/scratch_folder.h"
#include "tests/win/recording_observer.h"

using namespace install;

namespace {

using win_test::CreateKey;
using win_test::FilePresent;
using win_test::KeyPresent;
using win_test::ReadRaw;
using win_test::WriteRaw;

// The path the setup registers; the registry holds it in lower case, so matching must ignore case.
const std::string kProgram = "C:\\Program Files\\Orrindale\\Vellamix\\Vellamix.exe";
const std::string kOtherProgram = "C:\\Other\\viewer.exe";
// The App Paths keys of the NT and the 9x branch; the setup fills only the NT one, and the 9x one
// is written only by the takeover test.
const std::string kAppPathsNt = "Software\\Microsoft\\Windows NT\\CurrentVersion\\App Paths\\Vellamix.exe";
const std::string kAppPaths9x = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Vellamix.exe";
// The one file name every shortcut test makes and deletes in each shell folder.
const std::string kLinkName = "Архиватор Vellamix.lnk";

// The table sets the rules. The program must be the command's first word: quoted whole, or bare up
// to a space or the text's end, compared without case. A longer file name, an unclosed quote, a
// folder, the program as a mere argument, or empty text do not match.
TEST(NamesProgram, ReadsTheProgramOutOfQuotedAndBareCommands) {
  struct Case {
    const char* command;  // the registered text
    bool names;           // it names kProgram
  };
  const Case cases[] = {
      {"\"c:\\program files\\orrindale\\vellamix\\vellamix.exe\" \"%1\"", true},
      {"\"c:\\program files\\orrindale\\vellamix\\vellamix.exe\" /fi \"%1\"", true},
      {"c:\\program files\\orrindale\\vellamix\\vellamix.exe", true},
      {"C:\\PROGRAM FILES\\ORRINDALE\\VELLAMIX\\VELLAMIX.EXE %1", true},
      {"\"C:\\Program Files\\Orrindale\\Vellamix\\Vellamix.exe\"", true},
      {"\"c:\\program files\\orrindale\\vellamix\\vellamix.exe.old\" \"%1\"", false},
      {"c:\\program files\\orrindale\\vellamix\\vellamix.exe2 %1", false},
      {"\"c:\\other\\viewer.exe\" \"c:\\program files\\orrindale\\vellamix\\vellamix.exe\"", false},
      {"\"c:\\program files\\orrindale\\vellamix\\vellamix.exe", false},
      {"c:\\program files\\orrindale\\vellamix", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(NamesProgram(c.command, kProgram), c.names) << c.command;
  // Case is ignored in Cyrillic letters too.
  EXPECT_TRUE(NamesProgram("\"c:\\tools\\архиватор\\vellamix.exe\" \"%1\"", "C:\\Tools\\Архиватор\\Vellamix.exe"));
  // An empty program path matches nothing, not even an empty quoted name.
  EXPECT_FALSE(NamesProgram("\"\" \"%1\"", ""));
}

// Works on the machine's real classes and App Paths keys, so each test starts and ends with them
// deleted; a test that fails halfway cannot leave keys for the next.
class DanglingRegistrations : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    for (const char* key : {".vma", ".vmt", "Vellamix.VMA", "Vellamix.VMT", "Directory\\shell\\vellamix"})
      win_test::DeleteTree(HKEY_CLASSES_ROOT, key);
    win_test::DeleteTree(HKEY_LOCAL_MACHINE, kAppPathsNt);
    win_test::DeleteTree(HKEY_LOCAL_MACHINE, kAppPaths9x);
  }
  // The registrations the setup writes for kProgram, the App Paths entry included (its key made
  // first, as the setup only fills a key that is there).
  void RegisterAll() {
    ASSERT_TRUE(RegisterFileTypes(kProgram, NoObserver()));
    ASSERT_TRUE(RegisterFolderVerb(kProgram, NoObserver()));
    ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, kAppPathsNt));
    ASSERT_TRUE(RegisterAppPath(kProgram, NoObserver()));
  }
  // All three removals report to observer_, so its record lists file types, then the folder verb,
  // then App Paths.
  void RemoveAll() {
    RemoveFileTypesNaming(kProgram, observer_);
    RemoveFolderVerbNaming(kProgram, observer_);
    RemoveAppPathsNaming(kProgram, observer_);
  }

  win_test::RecordingObserver observer_;  // what the removal told of
};

// When nothing was taken over, every key goes. Each type's class is reported before its extension,
// and only the verb's own key leaves Directory\shell.
TEST_F(DanglingRegistrations, EverythingThatStillNamesTheProgramGoes) {
  RegisterAll();
  ASSERT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kAppPathsNt, "").text, "c:\\program files\\orrindale\\vellamix\\vellamix.exe");
  RemoveAll();
  for (const char* key : {".vma", ".vmt", "Vellamix.VMA", "Vellamix.VMT", "Directory\\shell\\vellamix"})
    EXPECT_FALSE(KeyPresent(HKEY_CLASSES_ROOT, key)) << key;
  EXPECT_TRUE(KeyPresent(HKEY_CLASSES_ROOT, "Directory\\shell"));
  EXPECT_FALSE(KeyPresent(HKEY_LOCAL_MACHINE, kAppPathsNt));
  EXPECT_EQ(observer_.Of(TInstallChange::kKeyRemoved),
            (std::vector<std::string>{"HKEY_CLASSES_ROOT\\Vellamix.VMA", "HKEY_CLASSES_ROOT\\.vma",
                                      "HKEY_CLASSES_ROOT\\Vellamix.VMT", "HKEY_CLASSES_ROOT\\.vmt",
                                      "HKEY_CLASSES_ROOT\\Directory\\shell\\vellamix",
                                      "HKEY_LOCAL_MACHINE\\" + kAppPathsNt}));
}

// Each takeover keeps its key. .vma's class now opens another program, so both the extension and
// the class stay. The folder verb's command and both App Paths entries name the other program, so
// they stay. Only Vellamix.VMT, which still runs ours, is reported.
TEST_F(DanglingRegistrations, WhatAnotherProgramHasTakenOverStays) {
  RegisterAll();
  const std::string otherOpen = "\"" + kOtherProgram + "\" \"%1\"";
  WriteRaw(HKEY_CLASSES_ROOT, "Vellamix.VMA\\shell\\open\\command", "", otherOpen);
  WriteRaw(HKEY_CLASSES_ROOT, ".vmt", "", "Other.Archive");
  WriteRaw(HKEY_CLASSES_ROOT, "Directory\\shell\\vellamix\\command", "", kOtherProgram + " /pack \"%1\"");
  WriteRaw(HKEY_LOCAL_MACHINE, kAppPathsNt, "", kOtherProgram);
  WriteRaw(HKEY_LOCAL_MACHINE, kAppPaths9x, "", "\"" + kOtherProgram + "\"");
  RemoveAll();
  // .vma opens in the other program: its extension and class stay whole.
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, ".vma", "").text, "Vellamix.VMA");
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, ".vma", "Content Type").text, "application/x-compressed");
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, "Vellamix.VMA\\shell\\open\\command", "").text, otherOpen);
  // .vmt names another class now: the class that still ran the program goes, the extension stays.
  EXPECT_FALSE(KeyPresent(HKEY_CLASSES_ROOT, "Vellamix.VMT"));
  // The extension now names another class and is left whole, our Content Type value included.
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, ".vmt", "").text, "Other.Archive");
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, ".vmt", "Content Type").text, "application/x-compressed");
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, "Directory\\shell\\vellamix", "").text, "&Упаковать...");
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kAppPathsNt, "").text, kOtherProgram);
  EXPECT_TRUE(KeyPresent(HKEY_LOCAL_MACHINE, kAppPaths9x));
  EXPECT_EQ(observer_.Of(TInstallChange::kKeyRemoved), std::vector<std::string>{"HKEY_CLASSES_ROOT\\Vellamix.VMT"});
}

TEST_F(DanglingRegistrations, AnExtensionKeyHoldingMoreThanOurValuesKeepsTheRest) {
  RegisterAll();
  WriteRaw(HKEY_CLASSES_ROOT, ".vma\\OpenWithProgids", "Other.Archive", "");
  WriteRaw(HKEY_CLASSES_ROOT, "Vellamix.VMT\\shell\\open\\command", "", "");
  win_test::WriteRawDword(HKEY_CLASSES_ROOT, "Directory\\shell\\vellamix\\command", "", 1);
  RemoveAll();
  EXPECT_FALSE(KeyPresent(HKEY_CLASSES_ROOT, "Vellamix.VMA"));
  EXPECT_TRUE(KeyPresent(HKEY_CLASSES_ROOT, ".vma\\OpenWithProgids"));
  EXPECT_FALSE(ReadRaw(HKEY_CLASSES_ROOT, ".vma", "").present);
  EXPECT_FALSE(ReadRaw(HKEY_CLASSES_ROOT, ".vma", "Content Type").present);
  // An empty command and a command that is no text name no program.
  EXPECT_TRUE(KeyPresent(HKEY_CLASSES_ROOT, "Vellamix.VMT"));
  EXPECT_TRUE(KeyPresent(HKEY_CLASSES_ROOT, "Directory\\shell\\vellamix"));
}

// Shell links are COM objects, so COM is opened in SetUp and closed in TearDown. The accessories
// folder is made under Programs if missing, and any link of ours is deleted before and after each
// test.
class DanglingShortcuts : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    desktop_ = GetSpecialFolderPath(nullptr, CSIDL_DESKTOPDIRECTORY);
    startMenu_ = GetSpecialFolderPath(nullptr, CSIDL_STARTMENU);
    programs_ = GetSpecialFolderPath(nullptr, CSIDL_PROGRAMS);
    accessories_ = programs_ + "\\Стандартные";
    CreateDirectoryA(accessories_.c_str(), nullptr);
    RemoveLinks();
  }
  void TearDown() override {
    RemoveLinks();
    RemoveDirectoryA(accessories_.c_str());
    CoUninitialize();
  }
  void RemoveLinks() {
    for (const std::string& folder : {desktop_, startMenu_, programs_, accessories_})
      DeleteFileA((folder + "\\" + kLinkName).c_str());
  }
  static void Link(const std::string& target, const std::string& folder) {
    // The shortcut's name is kLinkName without its ".lnk", so every link lands on the file the
    // tests check.
    CreateShortcut(target, "Архиватор Vellamix", folder, "", "C:\\", 0, SW_RESTORE);
  }

  std::string desktop_, startMenu_, programs_, accessories_;  // the shell folders of this user
  win_test::RecordingObserver observer_;                      // what the removal told of
};

// Links to the program go whether its path is spelt in upper or lower case. A link to another
// program stays, as does a file that bears the link's name but is no link. Removals are reported
// in the order of the folders.
TEST_F(DanglingShortcuts, LinksToTheProgramGoAndLinksElsewhereStay) {
  Link(kProgram, desktop_);
  Link("c:\\program files\\orrindale\\vellamix\\vellamix.exe", accessories_);
  Link(kOtherProgram, programs_);
  win_test::WriteFileText(startMenu_ + "\\" + kLinkName, "not a link");
  RemoveShortcutsTo(kProgram, observer_);
  EXPECT_FALSE(FilePresent(desktop_ + "\\" + kLinkName));
  EXPECT_FALSE(FilePresent(accessories_ + "\\" + kLinkName));
  EXPECT_TRUE(FilePresent(programs_ + "\\" + kLinkName));
  EXPECT_TRUE(FilePresent(startMenu_ + "\\" + kLinkName));
  EXPECT_EQ(observer_.Of(TInstallChange::kLinkRemoved),
            (std::vector<std::string>{desktop_ + "\\" + kLinkName, accessories_ + "\\" + kLinkName}));
}

// Keys live under HKEY_CURRENT_USER\Software\Quistarel, deleted before and after each test;
// folders live in a scratch folder.
class EmptyParents : public ::testing::Test {
 protected:
  void SetUp() override { win_test::DeleteTree(HKEY_CURRENT_USER, "Software\\Quistarel"); }
  void TearDown() override { win_test::DeleteTree(HKEY_CURRENT_USER, "Software\\Quistarel"); }

  win_test::ScratchFolder scratch_{"vellamix-parents"};  // holds the folders of the test
  win_test::RecordingObserver observer_;                  // what the removal told of
};

// It is given the install folder, with or without a final backslash. Its parent goes only when
// empty and named like the publisher's folder, case aside. "Tools" and "Orrindale2" stay.
TEST_F(EmptyParents, OnlyAnEmptyPublisherFolderGoes) {
  struct Case {
    const char* folder;    // the publisher's folder (or the folder above the install folder)
    const char* content;   // a file left in it, or none
    bool removed;          // it is expected to go
  };
  const Case cases[] = {
      {"Orrindale", nullptr, true},
      {"ORRINDALE", nullptr, true},
      {"Tools", nullptr, false},
      {"Orrindale2", nullptr, false},
  };
  for (const Case& c : cases) {
    const std::string parent = scratch_.Path() + c.folder;
    ASSERT_TRUE(CreateDirectoryA(parent.c_str(), nullptr)) << parent;
    RemoveEmptyPublisherFolder(parent + "\\Vellamix\\", observer_);
    EXPECT_EQ(!FilePresent(parent), c.removed) << c.folder;
    // Orrindale and ORRINDALE are one folder to the file system, so a first case that left it
    // behind would make the second case's CreateDirectoryA fail.
    RemoveDirectoryA(parent.c_str());
  }
  // A publisher's folder holding a file stays and is not reported, so the record keeps only the
  // two empty folders, each with a final backslash.
  const std::string publisher = scratch_.Path() + "Orrindale";
  CreateDirectoryA(publisher.c_str(), nullptr);
  win_test::WriteFileText(publisher + "\\other.txt", "kept");
  RemoveEmptyPublisherFolder(publisher + "\\Vellamix", observer_);
  EXPECT_TRUE(FilePresent(publisher + "\\other.txt"));
  EXPECT_EQ(observer_.Of(TInstallChange::kFolderRemoved),
            (std::vector<std::string>{scratch_.Path() + "Orrindale\\", scratch_.Path() + "ORRINDALE\\"}));
}

// Starting at Software\Quistarel\Vellamix, each empty key goes and the walk stops at the first key
// that holds a subkey or a value; Software itself is never reached. The record shows Vellamix
// going in the last three stages and Quistarel once.
TEST_F(EmptyParents, EmptyKeysAboveTheProductKeyGoUpToTheFirstThatHoldsSomething) {
  // The product key still there: nothing goes.
  ASSERT_TRUE(CreateKey(HKEY_CURRENT_USER, "Software\\Quistarel\\Vellamix\\1.0"));
  // Vellamix still holds the 1.0 subkey, so it is not empty and the walk stops at once.
  RemoveEmptyKeysAboveProduct(observer_);
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, "Software\\Quistarel\\Vellamix"));

  // Another product of the publisher: only the emptied key of ours goes.
  win_test::DeleteTree(HKEY_CURRENT_USER, "Software\\Quistarel\\Vellamix\\1.0");
  ASSERT_TRUE(CreateKey(HKEY_CURRENT_USER, "Software\\Quistarel\\Other"));
  RemoveEmptyKeysAboveProduct(observer_);
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, "Software\\Quistarel\\Vellamix"));
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, "Software\\Quistarel\\Other"));

  // A value in the publisher's key keeps it too.
  win_test::DeleteTree(HKEY_CURRENT_USER, "Software\\Quistarel\\Other");
  ASSERT_TRUE(CreateKey(HKEY_CURRENT_USER, "Software\\Quistarel\\Vellamix"));
  WriteRaw(HKEY_CURRENT_USER, "Software\\Quistarel", "Owner", "kept");
  RemoveEmptyKeysAboveProduct(observer_);
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, "Software\\Quistarel\\Vellamix"));
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, "Software\\Quistarel"));

  // Both empty: both go, and \Software stays.
  win_test::DeleteTree(HKEY_CURRENT_USER, "Software\\Quistarel");
  ASSERT_TRUE(CreateKey(HKEY_CURRENT_USER, "Software\\Quistarel\\Vellamix"));
  RemoveEmptyKeysAboveProduct(observer_);
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, "Software\\Quistarel"));
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, "Software"));
  EXPECT_EQ(observer_.Of(TInstallChange::kKeyRemoved),
            (std::vector<std::string>{"HKEY_CURRENT_USER\\Software\\Quistarel\\Vellamix",
                                      "HKEY_CURRENT_USER\\Software\\Quistarel\\Vellamix",
                                      "HKEY_CURRENT_USER\\Software\\Quistarel\\Vellamix",
                                      "HKEY_CURRENT_USER\\Software\\Quistarel"}));
}

}  // namespace
