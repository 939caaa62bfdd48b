// Remove all against real files and the real registry, with its message boxes answered the way a
// user would: the order of deletions, what stays, the messages and when the window closes.
#include <gtest/gtest.h>

#include <algorithm>

#include "install/install_window.h"
#include "install/remove_all.h"
#include "tests/support/win/message_box_watcher.h"
#include "tests/support/win/read_back.h"
#include "tests/support/win/scratch_folder.h"
#include "tests/win/recording_observer.h"
#include "win/registry.h"
#include "win/unique_handle.h"

using namespace install;
using namespace win;

namespace {

using win_test::FilePresent;
using win_test::KeyPresent;
using win_test::MessageBoxWatcher;
using win_test::ReadRaw;
using win_test::WriteRaw;

// The product key: a completed Remove all deletes it with everything below it, while the key above
// it stays.
const std::string kProduct = "Software\\Quistarel\\Vellamix\\1.0";
// The install record, whose values name the installed files and the install folder; without it
// Remove all reports kNoRecord and closes nothing.
const std::string kRecord = kProduct + "\\Installed Components";
const std::string kUninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vellamix";
// The three message texts are compared exactly with what the watcher reads from each box, so any
// change to the wording must be made here too.
const std::string kConfirm = "Вы действительно хотите удалить все установленные компоненты ?";
const std::string kCompleted = "Удаление всех компонентов завершено.";
const std::string kNoRecord = "Ошибка удаления всех компонентов Vellamix.\r\nОтсутствуют сведения об установке.";

// The window Remove all runs in: no window of its own, counts its closings, records the changes.
struct CountingWindow : RemovalWindow {
  // 1 after a completed removal; 0 when the user declines, when the record is missing or when an
  // exception escapes.
  int closed = 0;                       // how often CloseWizard was called
  win_test::RecordingObserver observer; // the changes Remove all told of
  // With no owner window, each message box is a top-level window of the test thread, which is
  // where the watcher looks for it.
  HWND OwnerWindow() const override { return nullptr; }
  void CloseWizard() override { ++closed; }
  InstallObserver& Observer() override { return observer; }
};

class RemoveAllTest : public ::testing::Test {
 protected:
  // Cleaning first means keys left by an aborted run cannot make a check pass.
  void SetUp() override { CleanRegistry(); }
  // The file-type key is removed only here, because a completed Remove all leaves it in place.
  void TearDown() override {
    CleanRegistry();
    win_test::DeleteTree(HKEY_CLASSES_ROOT, ".vma");
  }
  // Deletes the whole tree above the product key, so the key that a completed removal leaves
  // behind goes too.
  static void CleanRegistry() {
    win_test::DeleteTree(HKEY_CURRENT_USER, "Software\\Quistarel");
    win_test::DeleteTree(HKEY_LOCAL_MACHINE, kUninstall);
  }

  // A complete installation in the scratch folder: files, record, Uninstall entry.
  void InstallEverything() {
    // Needs root_ to exist already, which each test ensures first; the Help folder must exist
    // before files are written into it, because CreateFileA with CREATE_ALWAYS makes no folders.
    CreateDirectoryA((root_ + "Help").c_str(), nullptr);
    // The .GID file and the uninstaller have no record value, yet the observer test expects both
    // to be deleted; the uninstaller stays when the record has no "Root Directory".
    for (const char* name : {"Vellamix.exe", "ZoDED.exe", "Help\\Vellamix.hlp", "Help\\Vellamix.cnt",
                             "Help\\Vellamix.GID", "UnSetUp.exe"})
      win_test::WriteFileText(root_ + name, name);
    // The uninstaller is made hidden, and a completed removal must still delete it; the scratch
    // folder's destructor resets attributes before it cleans up.
    SetFileAttributesA((root_ + "UnSetUp.exe").c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
    WriteRaw(HKEY_CURRENT_USER, kRecord, "EXE", root_ + "Vellamix.exe");
    WriteRaw(HKEY_CURRENT_USER, kRecord, "HLP", root_ + "Help\\Vellamix.hlp");
    WriteRaw(HKEY_CURRENT_USER, kRecord, "CNT", root_ + "Help\\Vellamix.cnt");
    WriteRaw(HKEY_CURRENT_USER, kRecord, "CON", root_ + "ZoDED.exe");
    WriteRaw(HKEY_CURRENT_USER, kRecord, "Root Directory", root_);
    // Points outside the install folder: the value is reported removed, but its file is not in the
    // list of removed files.
    WriteRaw(HKEY_CURRENT_USER, kRecord, "Setup Location", "c:\\setup\\setup.exe");
    WriteRaw(HKEY_LOCAL_MACHINE, kUninstall, "DisplayName", "Архиватор Vellamix");
    WriteRaw(HKEY_LOCAL_MACHINE, kUninstall, "UninstallString", "\"" + root_ + "UnSetUp.exe\"");
    // The file-type association that Remove all must keep.
    WriteRaw(HKEY_CLASSES_ROOT, ".vma", "", "Vellamix.VMA");
  }

  // Declared before root_ because root_ is initialised from it, and members are initialised in
  // declaration order.
  win_test::ScratchFolder scratch_{"vellamix-remove"};
  // The constructor does not create this folder; each test does. It lies one level below scratch_,
  // so the tests can check that removal stops at the install folder.
  std::string root_ = scratch_.Path() + "Vellamix\\";  // the install folder, below the scratch folder
  CountingWindow window_;
};

TEST_F(RemoveAllTest, AnsweringNoChangesNothing) {
  CreateDirectoryA(root_.c_str(), nullptr);
  InstallEverything();
  // The queued answers are pressed in order; any further box is answered with IDOK.
  MessageBoxWatcher boxes({IDNO});
  EXPECT_EQ(RemoveAll(window_), TRemoveAllResult::kDeclined);
  const auto seen = boxes.Boxes();
  // ASSERT rather than EXPECT, because seen[0] is indexed next.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Мастер установки Vellamix");
  EXPECT_EQ(seen[0].text, kConfirm);
  EXPECT_TRUE(seen[0].hasYesNo);
  EXPECT_TRUE(FilePresent(root_ + "Vellamix.exe"));
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, kRecord, "EXE").text, root_ + "Vellamix.exe");
  EXPECT_TRUE(KeyPresent(HKEY_LOCAL_MACHINE, kUninstall));
  EXPECT_EQ(window_.closed, 0);
}

// The product key exists but has no record below it. Yes is pressed for the confirmation, and the
// error box that follows gets IDOK because the queue is empty.
TEST_F(RemoveAllTest, WithoutRecordReportsItAndStays) {
  WriteRaw(HKEY_CURRENT_USER, kProduct, "", "");
  MessageBoxWatcher boxes({IDYES});
  EXPECT_EQ(RemoveAll(window_), TRemoveAllResult::kNoRecord);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kConfirm, kNoRecord}));
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, kProduct));
  EXPECT_EQ(window_.closed, 0);
}

TEST_F(RemoveAllTest, YesRemovesFilesFoldersRecordProductKeyAndUninstallEntryButKeepsFileTypes) {
  CreateDirectoryA(root_.c_str(), nullptr);
  InstallEverything();
  MessageBoxWatcher boxes({IDYES});
  EXPECT_EQ(RemoveAll(window_), TRemoveAllResult::kCompleted);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kConfirm, kCompleted}));
  // GetFileAttributesA accepts the folder path with its trailing backslash, so false means the
  // install folder itself is gone.
  EXPECT_FALSE(FilePresent(root_));
  EXPECT_TRUE(FilePresent(scratch_.Path()));  // the folder above stays
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, kProduct));
  // Only the key below this one was removed.
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, "Software\\Quistarel\\Vellamix"));
  EXPECT_FALSE(KeyPresent(HKEY_LOCAL_MACHINE, kUninstall));
  EXPECT_TRUE(KeyPresent(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, ".vma", "").text, "Vellamix.VMA");
  EXPECT_EQ(window_.closed, 1);
}

// A record naming only the console unpacker and the root still counts as complete. The
// uninstaller, which is not in the record, goes with the root folder.
TEST_F(RemoveAllTest, ConsoleUnpackerOnlyRecordRemovesItsFilesAndFolder) {
  CreateDirectoryA(root_.c_str(), nullptr);
  win_test::WriteFileText(root_ + "ZoDED.exe", "z");
  win_test::WriteFileText(root_ + "UnSetUp.exe", "u");
  WriteRaw(HKEY_CURRENT_USER, kRecord, "CON", root_ + "ZoDED.exe");
  WriteRaw(HKEY_CURRENT_USER, kRecord, "Root Directory", root_);
  WriteRaw(HKEY_CURRENT_USER, kRecord, "Setup Location", "c:\\setup.exe");
  MessageBoxWatcher boxes({IDYES});
  EXPECT_EQ(RemoveAll(window_), TRemoveAllResult::kCompleted);
  EXPECT_FALSE(FilePresent(root_));
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, kProduct));
  EXPECT_EQ(window_.closed, 1);
}

TEST_F(RemoveAllTest, FileInUseStaysWithItsFolderButTheRecordGoes) {
  CreateDirectoryA(root_.c_str(), nullptr);
  InstallEverything();
  // FILE_SHARE_READ without FILE_SHARE_DELETE makes every delete of this file fail while the
  // handle is open.
  TFileHandle holder(CreateFileA((root_ + "Vellamix.exe").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(holder);
  {
    // The inner scope destroys the watcher, joining its thread, before the handle is closed.
    MessageBoxWatcher boxes({IDYES});
    EXPECT_EQ(RemoveAll(window_), TRemoveAllResult::kCompleted);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kConfirm, kCompleted}));
  }
  holder.Reset();
  // The held file stays and keeps its folder. Its record value is still removed, because the
  // product key is gone.
  EXPECT_TRUE(FilePresent(root_ + "Vellamix.exe"));
  EXPECT_FALSE(FilePresent(root_ + "ZoDED.exe"));
  EXPECT_FALSE(FilePresent(root_ + "UnSetUp.exe"));
  EXPECT_FALSE(FilePresent(root_ + "Help"));
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, kProduct));
  EXPECT_EQ(window_.closed, 1);
}

// Every file and folder removed, the one kept, and the registry keys and values removed are told,
// as they go; the complete Programs-list entry goes with all its values.
TEST_F(RemoveAllTest, TellsTheObserverWhatWentAndWhatHadToStay) {
  CreateDirectoryA(root_.c_str(), nullptr);
  InstallEverything();
  // Extra values, two of them DWORDs, check that every value of the entry is reported whatever its
  // type.
  WriteRaw(HKEY_LOCAL_MACHINE, kUninstall, "QuietUninstallString", "\"" + root_ + "UnSetUp.exe\" /S");
  win_test::WriteRawDword(HKEY_LOCAL_MACHINE, kUninstall, "NoModify", 1);
  win_test::WriteRawDword(HKEY_LOCAL_MACHINE, kUninstall, "EstimatedSize", 600);
  TFileHandle holder(CreateFileA((root_ + "ZoDED.exe").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(holder);
  {
    MessageBoxWatcher boxes({IDYES});
    EXPECT_EQ(RemoveAll(window_), TRemoveAllResult::kCompleted);
  }
  holder.Reset();
  const auto& told = window_.observer;
  // Compared in order: the .GID file is removed before the help files that the record names, and
  // the uninstaller comes last.
  EXPECT_EQ(told.Of(TInstallChange::kFileRemoved),
            (std::vector<std::string>{root_ + "Vellamix.exe", root_ + "Help\\Vellamix.GID",
                                      root_ + "Help\\Vellamix.hlp", root_ + "Help\\Vellamix.cnt",
                                      root_ + "UnSetUp.exe"}));
  EXPECT_EQ(told.Of(TInstallChange::kFileKept), std::vector<std::string>{root_ + "ZoDED.exe"});
  // Only Help is reported removed, with a trailing backslash; the root stays because the held file
  // is still in it.
  EXPECT_EQ(told.Of(TInstallChange::kFolderRemoved), std::vector<std::string>{root_ + "Help\\"});
  // Checked by membership only, so neither the order nor extra reported values are pinned.
  const std::vector<std::string> values = told.Of(TInstallChange::kValueRemoved);
  const std::string hklmEntry = "HKEY_LOCAL_MACHINE\\" + kUninstall;
  for (const std::string& expected :
       {"HKEY_CURRENT_USER\\" + kRecord + "\\EXE", "HKEY_CURRENT_USER\\" + kRecord + "\\Setup Location",
        hklmEntry + "\\DisplayName", hklmEntry + "\\QuietUninstallString", hklmEntry + "\\NoModify",
        hklmEntry + "\\EstimatedSize"})
    EXPECT_NE(std::find(values.begin(), values.end(), expected), values.end()) << expected;
  // Compared exactly: the product key comes before the Uninstall entry, and the record key below
  // the product key has no entry of its own.
  EXPECT_EQ(told.Of(TInstallChange::kKeyRemoved),
            (std::vector<std::string>{"HKEY_CURRENT_USER\\" + kProduct, hklmEntry}));
  EXPECT_FALSE(KeyPresent(HKEY_LOCAL_MACHINE, kUninstall));
  EXPECT_TRUE(FilePresent(root_ + "ZoDED.exe"));
}

TEST_F(RemoveAllTest, RecordWithoutRootDirectoryLeavesFolderAndUninstaller) {
  CreateDirectoryA(root_.c_str(), nullptr);
  InstallEverything();
  // Rebuilds the record with "EXE" alone, so there is no "Root Directory".
  win_test::DeleteTree(HKEY_CURRENT_USER, kRecord);
  WriteRaw(HKEY_CURRENT_USER, kRecord, "EXE", root_ + "Vellamix.exe");
  MessageBoxWatcher boxes({IDYES});
  EXPECT_EQ(RemoveAll(window_), TRemoveAllResult::kCompleted);
  EXPECT_FALSE(FilePresent(root_ + "Vellamix.exe"));
  EXPECT_TRUE(FilePresent(root_ + "UnSetUp.exe"));
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, kProduct));
  EXPECT_FALSE(KeyPresent(HKEY_LOCAL_MACHINE, kUninstall));
}

// A value of the product key's own keeps that key, while the record below it still goes.
TEST_F(RemoveAllTest, ProductKeyWithItsOwnExeValueStaysWhileTheEmptiedRecordGoes) {
  CreateDirectoryA(root_.c_str(), nullptr);
  InstallEverything();
  WriteRaw(HKEY_CURRENT_USER, kProduct, "EXE", "something else");
  MessageBoxWatcher boxes({IDYES});
  EXPECT_EQ(RemoveAll(window_), TRemoveAllResult::kCompleted);
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, kProduct));
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, kRecord));
}

TEST_F(RemoveAllTest, ValueOfWrongTypeShowsCompletionThenTheErrorAndStopsThere) {
  CreateDirectoryA(root_.c_str(), nullptr);
  InstallEverything();
  // Replaces the text value "CON" with a DWORD, so reading it as text throws.
  win_test::WriteRawDword(HKEY_CURRENT_USER, kRecord, "CON", 5);
  MessageBoxWatcher boxes({IDYES});
  try {
    RemoveAll(window_);
    // Reached only if RemoveAll returned without throwing.
    FAIL() << "a DWORD record value read as text";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), "Invalid data type for 'CON'");
  }
  // The completion box was already shown before the exception. Because "EXE" was processed before
  // "CON", its file is gone, but the record, the Uninstall entry and the window all stay.
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kConfirm, kCompleted}));
  EXPECT_FALSE(FilePresent(root_ + "Vellamix.exe"));  // "EXE" came before the bad value
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, kRecord));
  EXPECT_TRUE(KeyPresent(HKEY_LOCAL_MACHINE, kUninstall));
  EXPECT_EQ(window_.closed, 0);
}

}  // namespace
