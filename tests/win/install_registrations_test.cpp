// Registrations against the real registry: the file types, the folder command, App Paths and the
// Uninstall entry with their exact keys, values and lower-casing, and the closing record values.
#include <gtest/gtest.h>

#include "install/install_observer.h"
#include "install/installed_record.h"
#include "install/registrations.h"
#include "tests/support/win/read_back.h"
#include "tests/support/win/scratch_folder.h"
#include "tests/win/recording_observer.h"
#include "tests/win/fixed_choices.h"
#include "win/registry.h"

using namespace install;
using namespace win;

namespace {

using win_test::KeyPresent;
using win_test::ReadRaw;

// These are the class keys that file types and the folder verb write. Clean deletes them, and one
// test checks that none was created.
const char* const kClassKeys[] = {".vma", ".vmt", "Vellamix.VMA", "Vellamix.VMT", "Directory\\shell\\vellamix"};
// This is the key AppPathsKey gives for VER_PLATFORM_WIN32_NT, and the one these tests create and
// read directly.
const std::string kNtAppPaths = "Software\\Microsoft\\Windows NT\\CurrentVersion\\App Paths\\Vellamix.exe";
const std::string kUninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vellamix";
const std::string kRecord = "Software\\Quistarel\\Vellamix\\1.0\\Installed Components";

// Every test starts and ends without the keys the registrations write.
class Registrations : public ::testing::Test {
 protected:
  // Cleaning before as well as after keeps keys left by a run that stopped midway from making a
  // test pass.
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    for (const char* key : kClassKeys) win_test::DeleteTree(HKEY_CLASSES_ROOT, key);
    win_test::DeleteTree(HKEY_LOCAL_MACHINE, kNtAppPaths);
    win_test::DeleteTree(HKEY_LOCAL_MACHINE, kUninstall);
    win_test::DeleteTree(HKEY_CURRENT_USER, "Software\\Quistarel");
  }
};

struct ExpectedValue {
  const char* key;    // below HKEY_CLASSES_ROOT
  const char* name;   // value name, empty for the default value
  const char* data;   // its text
};

TEST_F(Registrations, FileTypesHoldLowerCasedProgramPath) {
  EXPECT_TRUE(RegisterFileTypes("C:\\Program Files\\ORRINDALE\\Архив\\Vellamix.exe", NoObserver()));
  // Only ASCII letters are lowered: ORRINDALE becomes orrindale, while Архив keeps its capital.
  const std::string program = "c:\\program files\\orrindale\\Архив\\vellamix.exe";
  const std::string open = "\"" + program + "\" \"%1\"";
  // The DefaultIcon value is the program path followed by icon index 1.
  const std::string icon = program + ",1";
  const ExpectedValue expected[] = {
      {".vma", "", "Vellamix.VMA"},
      {".vma", "Content Type", "application/x-compressed"},
      {"Vellamix.VMA", "", "Архив Vellamix"},
      {"Vellamix.VMA\\DefaultIcon", "", icon.c_str()},
      {"Vellamix.VMA\\shell\\open\\command", "", open.c_str()},
      {".vmt", "", "Vellamix.VMT"},
      {".vmt", "Content Type", "application/x-compressed"},
      {"Vellamix.VMT", "", "Архив Vellamix"},
      {"Vellamix.VMT\\DefaultIcon", "", icon.c_str()},
      {"Vellamix.VMT\\shell\\open\\command", "", open.c_str()},
  };
  for (const ExpectedValue& e : expected) {
    const auto value = ReadRaw(HKEY_CLASSES_ROOT, e.key, e.name);
    EXPECT_TRUE(value.present) << e.key << " " << e.name;
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ)) << e.key;
    EXPECT_EQ(value.text, e.data) << e.key << " " << e.name;
  }
  // No other verb than open.
  TRegistry registry;
  registry.SetRootKey(HKEY_CLASSES_ROOT);
  ASSERT_TRUE(registry.OpenKeyReadOnly("\\Vellamix.VMA\\shell"));
  EXPECT_EQ(registry.GetKeyNames(), std::vector<std::string>{"open"});
}

TEST_F(Registrations, FolderVerbPacksWithSlashFi) {
  // The folder verb runs the archiver with /fi before the folder, and the & in its menu text marks
  // the access key.
  EXPECT_TRUE(RegisterFolderVerb("C:\\Program Files\\Orrindale\\Vellamix\\Vellamix.exe", NoObserver()));
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, "Directory\\shell\\vellamix", "").text, "&Упаковать...");
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, "Directory\\shell\\vellamix\\command", "").text,
            "\"c:\\program files\\orrindale\\vellamix\\vellamix.exe\" /fi \"%1\"");
}

TEST_F(Registrations, AppPathsKeyDependsOnPlatformFamily) {
  EXPECT_EQ(AppPathsKey(VER_PLATFORM_WIN32_WINDOWS, "Vellamix.exe"),
            "\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Vellamix.exe");
  EXPECT_EQ(AppPathsKey(VER_PLATFORM_WIN32_NT, "Vellamix.exe"),
            "\\Software\\Microsoft\\Windows NT\\CurrentVersion\\App Paths\\Vellamix.exe");
  // Any other platform family gets an empty key.
  EXPECT_EQ(AppPathsKey(VER_PLATFORM_WIN32s, "Vellamix.exe"), "");
}

TEST_F(Registrations, AppPathIsFilledOnlyWhenItsKeyExists) {
  // With the App Paths key absent, RegisterAppPath returns false and creates nothing.
  EXPECT_FALSE(RegisterAppPath("C:\\Tools\\Vellamix.exe", NoObserver()));
  EXPECT_FALSE(KeyPresent(HKEY_LOCAL_MACHINE, kNtAppPaths));

  // Creating the key first, with a stale default value, is what lets registration fill it in.
  win_test::WriteRaw(HKEY_LOCAL_MACHINE, kNtAppPaths, "", "old");
  EXPECT_TRUE(RegisterAppPath("C:\\Tools\\VM\\Vellamix.exe", NoObserver()));
  // The default value is overwritten with the lowered program path, and Path gets its folder with
  // the trailing backslash kept.
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kNtAppPaths, "").text, "c:\\tools\\vm\\vellamix.exe");
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kNtAppPaths, "Path").text, "c:\\tools\\vm\\");
}

TEST_F(Registrations, UninstallEntryKeepsTheTypedCase) {
  // Unlike the class keys, the Uninstall entry keeps the path as typed. InstallLocation is its
  // folder, trailing backslash included.
  RegisterUninstall("C:\\Program Files\\Orrindale\\Vellamix\\UnSetUp.exe", NoObserver());
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, "DisplayName").text, "Архиватор Vellamix");
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, "UninstallString").text,
            "\"C:\\Program Files\\Orrindale\\Vellamix\\UnSetUp.exe\"");
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, "InstallLocation").text,
            "C:\\Program Files\\Orrindale\\Vellamix\\");
  // Registering twice overwrites with the same data.
  RegisterUninstall("C:\\Program Files\\Orrindale\\Vellamix\\UnSetUp.exe", NoObserver());
  // A second call must succeed over the existing values and leave them the same.
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, "DisplayName").text, "Архиватор Vellamix");
}

// The entry a Programs list and a tool that removes programs unattended read: the version, no
// Change and no Repair (the maintenance page greys them), and the quiet command; each value is told.
TEST_F(Registrations, UninstallEntryCarriesVersionQuietCommandAndNeitherChangeNorRepair) {
  // The observer collects each value the registration reports, as root\key\name = data, in the
  // order it is written.
  win_test::RecordingObserver observer;
  RegisterUninstall("C:\\Программы\\Vellamix\\UnSetUp.exe", observer);
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, "DisplayVersion").text, "1.0");
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, "QuietUninstallString").text,
            "\"C:\\Программы\\Vellamix\\UnSetUp.exe\" /S");
  for (const char* flag : {"NoModify", "NoRepair"}) {
    EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, flag).type, static_cast<DWORD>(REG_DWORD)) << flag;
    EXPECT_EQ(win_test::ReadDword(HKEY_LOCAL_MACHINE, kUninstall, flag), 1u) << flag;
  }
  const std::string entry = "HKEY_LOCAL_MACHINE\\" + kUninstall;
  // The order is part of the expectation. The DWORD flags are reported as plain 1.
  EXPECT_EQ(observer.Of(TInstallChange::kValueWritten),
            (std::vector<std::string>{entry + "\\DisplayName = Архиватор Vellamix",
                                      entry + "\\UninstallString = \"C:\\Программы\\Vellamix\\UnSetUp.exe\"",
                                      entry + "\\DisplayIcon = C:\\Программы\\Vellamix\\UnSetUp.exe,0",
                                      entry + "\\Publisher = Quistarel",
                                      entry + "\\InstallLocation = C:\\Программы\\Vellamix\\",
                                      entry + "\\DisplayVersion = 1.0",
                                      entry + "\\QuietUninstallString = \"C:\\Программы\\Vellamix\\UnSetUp.exe\" /S",
                                      entry + "\\NoModify = 1", entry + "\\NoRepair = 1"}));
}

// EstimatedSize: the KB (rounded up) of the files the record names and of the uninstaller copy;
// files of the folder that the record does not name do not count.
TEST_F(Registrations, InstallationRecordsTheSizeOfWhatWasInstalledInKilobytes) {
  win_test::ScratchFolder scratch("vellamix-size");
  const std::string folder = scratch.Path();
  win_test::WriteFileText(folder + "UnSetUp.exe", std::string(1000, 'u'));
  win_test::WriteFileText(folder + "ZoDED.exe", std::string(2100, 'z'));
  // Other.txt is far bigger than the other two, so counting it would push the size above 50.
  win_test::WriteFileText(folder + "Other.txt", std::string(50000, 'o'));
  TRegIniFile productKey(kProductKeyPath);
  WriteRecordValue(productKey, "CON", folder + "ZoDED.exe", NoObserver());
  // 1000 + 2100 = 3100 bytes. Rounding per file (1 + 3 KB) and rounding the total (3100 / 1024 =
  // 3.03, up to 4) both give 4, so this case does not tell the two apart.
  EXPECT_EQ(InstalledSizeKb(productKey, folder), 4u);  // 3100 bytes

  win_test::FixedChoices choices;
  choices.installPath = folder;
  // With both explorer choices off, no class keys are written, and only the entry and record
  // values are reported.
  choices.explorer[0] = choices.explorer[1] = false;
  win_test::RecordingObserver observer;
  RegisterInstallation(choices, productKey, observer);
  EXPECT_EQ(win_test::ReadDword(HKEY_LOCAL_MACHINE, kUninstall, "EstimatedSize"), 4u);
  const auto written = observer.Of(TInstallChange::kValueWritten);
  // Three reports in all, and only the first two are checked, in order.
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[0], "HKEY_LOCAL_MACHINE\\" + kUninstall + "\\EstimatedSize = 4");
  EXPECT_EQ(written[1], "HKEY_CURRENT_USER\\" + kRecord + "\\Root Directory = " + folder);
}

TEST_F(Registrations, InstallationWithoutExplorerChoicesTouchesNoClassKey) {
  win_test::FixedChoices choices;
  // The path has no trailing backslash, and Root Directory must get one added.
  choices.installPath = "C:\\Tools\\Vellamix";
  choices.explorer[0] = choices.explorer[1] = false;
  TRegIniFile productKey(kProductKeyPath);
  RegisterInstallation(choices, productKey, NoObserver());
  for (const char* key : kClassKeys) EXPECT_FALSE(KeyPresent(HKEY_CLASSES_ROOT, key)) << key;
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, kRecord, "Root Directory").text, "C:\\Tools\\Vellamix\\");
  // Setup Location must be the running program's own path, here this test executable.
  char module[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  std::string lower = module;
  // Only A to Z are lowered, as the registrations lower paths, so any non-ASCII letter in the path
  // stays as it is.
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, kRecord, "Setup Location").text, lower);
}

TEST_F(Registrations, InstallationWithBothExplorerChoicesRegistersTheArchiverInTheFolder) {
  win_test::FixedChoices choices;
  // The backslash is already there, so the program path must not get a doubled separator. The
  // drive need not exist, since only registry values are written.
  choices.installPath = "D:\\Apps\\VM\\";
  TRegIniFile productKey(kProductKeyPath);
  RegisterInstallation(choices, productKey, NoObserver());
  // FixedChoices leaves both explorer choices on here, so the .vmt type and the folder verb both
  // point at vellamix.exe in the lowered folder.
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, "Vellamix.VMT\\shell\\open\\command", "").text,
            "\"d:\\apps\\vm\\vellamix.exe\" \"%1\"");
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, "Directory\\shell\\vellamix\\command", "").text,
            "\"d:\\apps\\vm\\vellamix.exe\" /fi \"%1\"");
  // Root Directory keeps the typed case, although the commands above are lowered.
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, kRecord, "Root Directory").text, "D:\\Apps\\VM\\");
}

}  // namespace
