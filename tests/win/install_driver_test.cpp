// The install driver with the real product package (the setup's own resources linked into this
// test program), standing in for the wizard form only where the form's controls would be: the
// choices, the progress bar and the cursor. Everything else is real: files written with their
// dates and attributes, registry values, links, message boxes answered as a user would. After an
// installation, the installed programs are run with the command lines the registry holds: the
// archiver packs a folder and opens the archive it made, the console unpacker extracts it, and
// the uninstaller removes the installation.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/compress.h"
#include "archive/win/open_archive_resource.h"
#include "install/install_driver.h"
#include "install/install_window.h"
#include "install/installed_record.h"
#include "install/remove_all.h"
#include "rtl/exception.h"
#include "rtl/string_list.h"
#include "tests/e2e/setup_scenario.h"
#include "tests/support/win/message_box_watcher.h"
#include "tests/support/win/read_back.h"
#include "tests/support/win/run_program.h"
#include "tests/support/win/scratch_folder.h"
#include "tests/win/fixed_choices.h"
#include "win/registry.h"
#include "win/unique_handle.h"

using namespace install;
using namespace archive;
using namespace win;
using namespace rtl;

namespace {

using win_test::FilePresent;
using win_test::FileText;
using win_test::KeyPresent;
using win_test::LastWriteDosDate;
using win_test::MessageBoxWatcher;
using win_test::ReadRaw;
using win_test::RunProgram;
using win_test::RunResult;

const std::string kRecord = "Software\\Quistarel\\Vellamix\\1.0\\Installed Components";
const std::string kUninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vellamix";
const std::string kCompleted = "Установка Vellamix завершена.\r\n\r\nСпасибо за интерес к Vellamix.";

// The wizard form as the driver sees it: records what the driver did to the progress bar and
// the cursor, and whether it closed the window.
class RecordingWindow : public InstallWindow {
 public:
  std::vector<int> positions;  // every position the bar was set to, in order
  std::vector<bool> busy;      // every cursor change, true for the busy cursor
  bool barShown = false;       // the bar was made visible
  int closed = 0;              // how often the window was closed

  HWND OwnerWindow() const override { return nullptr; }
  void CloseWizard() override { ++closed; }
  void ShowProgressBar() override { barShown = true; }
  int ProgressPosition() const override { return positions.empty() ? 0 : positions.back(); }
  void SetProgressPosition(int position) override { positions.push_back(position); }
  void SetBusyCursor(bool value) override { busy.push_back(value); }
  TRegIniFile& ProductKey() override { return productKey_; }
  TCompress& SetupArchive() override { return archive_; }

 private:
  TRegIniFile productKey_{kProductKeyPath};
  TCompress archive_;
};

// The entry of the product package linked into this program.
win_test::PackageEntry ReadPackageEntry(const std::string& name) {
  TMemoryStream package;
  LoadArchiveResource("PACKAGE", package);
  return win_test::ReadPackageEntry(package, name);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

class InstallDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Clean();
  }
  void TearDown() override {
    Clean();
    CoUninitialize();
  }
  static void Clean() {
    win_test::DeleteTree(HKEY_CURRENT_USER, "Software\\Quistarel");
    win_test::DeleteTree(HKEY_LOCAL_MACHINE, kUninstall);
    for (const char* key : {".vma", ".vmt", "Vellamix.VMA", "Vellamix.VMT", "Directory\\shell\\vellamix"})
      win_test::DeleteTree(HKEY_CLASSES_ROOT, key);
  }

  // Runs the driver, answering its boxes; returns the texts the boxes showed.
  std::vector<std::string> Install(RecordingWindow& window) {
    MessageBoxWatcher boxes({});
    RunInstallation(choices_, window);
    return boxes.Texts();
  }

  win_test::ScratchFolder scratch_{"vellamix-driver"};
  // The install folder as typed: no trailing backslash, parents that do not exist yet.
  std::string typed_ = scratch_.Path() + "Orrindale\\Vellamix";
  std::string folder_ = typed_ + "\\";
  win_test::FixedChoices choices_ = [this] {
    win_test::FixedChoices c;
    c.installPath = typed_;
    c.shortcutLocation = SetupChoices::kNoMenuLink;
    return c;
  }();
};

struct InstalledFile {
  const char* entry;     // package entry
  const char* target;    // below the install folder
  const char* record;    // record value naming it, or null
  uint16_t added;        // attributes added to the entry's own
};

const InstalledFile kFiles[] = {
    {"\\unsetup.exe", "UnSetUp.exe", nullptr, FILE_ATTRIBUTE_HIDDEN},
    {"\\vellamix.exe", "Vellamix.exe", "EXE", 0},
    {"\\Vellamix.HLP", "Help\\Vellamix.hlp", "HLP", 0},
    {"\\Vellamix.CNT", "Help\\Vellamix.cnt", "CNT", 0},
    {"\\zoded.exe", "ZoDED.exe", "CON", 0},
};

TEST_F(InstallDriver, FullInstallationWritesEveryFileRecordAndRegistration) {
  RecordingWindow window;
  EXPECT_EQ(Install(window), std::vector<std::string>{kCompleted});
  EXPECT_TRUE(window.barShown);
  EXPECT_EQ(window.positions, (std::vector<int>{20, 40, 60, 80, 100, 120}));
  EXPECT_EQ(window.busy, (std::vector<bool>{true, false}));
  EXPECT_EQ(window.closed, 1);

  for (const InstalledFile& file : kFiles) {
    const std::string path = folder_ + file.target;
    const win_test::PackageEntry entry = ReadPackageEntry(file.entry);
    EXPECT_FALSE(entry.data.empty()) << file.entry;
    EXPECT_TRUE(FileText(path) == entry.data) << path;
    EXPECT_EQ(GetFileAttributesA(path.c_str()), static_cast<DWORD>(entry.attributes | file.added)) << path;
    EXPECT_EQ(LastWriteDosDate(path), entry.fileDate) << path;
    if (file.record != nullptr) {
      EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, kRecord, file.record).text, path);
    }
  }
  EXPECT_EQ(GetFileAttributesA((folder_ + "UnSetUp.exe").c_str()) & FILE_ATTRIBUTE_HIDDEN,
            static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, kRecord, "Root Directory").text, folder_);
  EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, kRecord, "Setup Location").text.empty());
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, "UninstallString").text, "\"" + folder_ + "UnSetUp.exe\"");
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, "DisplayName").text, "Архиватор Vellamix");
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, "Vellamix.VMA\\shell\\open\\command", "").text,
            "\"" + LowerCase(folder_) + "vellamix.exe\" \"%1\"");
}

TEST_F(InstallDriver, HelpUntickedWritesNoHelpFolderAndEndsAtEighty) {
  choices_.components[SetupChoices::kHelp] = false;
  RecordingWindow window;
  EXPECT_EQ(Install(window), std::vector<std::string>{kCompleted});
  EXPECT_EQ(window.positions, (std::vector<int>{20, 40, 60, 80}));
  EXPECT_FALSE(FilePresent(folder_ + "Help"));
  EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, kRecord, "HLP").present);
  EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, kRecord, "CNT").present);
  EXPECT_TRUE(FilePresent(folder_ + "ZoDED.exe"));
}

TEST_F(InstallDriver, NoComponentStillWritesUninstallerEntryAndRecordRoot) {
  for (bool& ticked : choices_.components) ticked = false;
  RecordingWindow window;
  EXPECT_EQ(Install(window), std::vector<std::string>{kCompleted});
  EXPECT_TRUE(FilePresent(folder_ + "UnSetUp.exe"));
  EXPECT_FALSE(FilePresent(folder_ + "Vellamix.exe"));
  EXPECT_EQ(win_test::ValueNames(HKEY_CURRENT_USER, kRecord),
            (std::vector<std::string>{"Root Directory", "Setup Location"}));
  EXPECT_TRUE(KeyPresent(HKEY_LOCAL_MACHINE, kUninstall));
}

TEST_F(InstallDriver, FileInUseStopsTheDriverWithEarlierStepsKept) {
  ASSERT_TRUE(std::filesystem::create_directories(std::filesystem::path(folder_)));
  win_test::WriteFileText(folder_ + "Vellamix.exe", "running");
  TFileHandle holder(
      CreateFileA((folder_ + "Vellamix.exe").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(holder);
  RecordingWindow window;
  std::vector<std::string> texts;
  try {
    MessageBoxWatcher boxes({});
    RunInstallation(choices_, window);
    texts = boxes.Texts();
    ADD_FAILURE() << "installed over a file in use";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Невозможно создать файл '" + folder_ + "Vellamix.exe'.");
  }
  holder.Reset();
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(window.positions, std::vector<int>{20});
  EXPECT_EQ(window.busy, (std::vector<bool>{true, false}));
  EXPECT_EQ(window.closed, 0);
  EXPECT_TRUE(FilePresent(folder_ + "UnSetUp.exe"));
  EXPECT_TRUE(KeyPresent(HKEY_LOCAL_MACHINE, kUninstall));
  EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, kRecord, "Root Directory").present);
  EXPECT_FALSE(FilePresent(folder_ + "ZoDED.exe"));
}

TEST_F(InstallDriver, InstalledProgramsPackOpenExtractAndUninstall) {
  RecordingWindow window;
  Install(window);

  // A folder to pack, with a subfolder and a Cyrillic name.
  const std::string data = scratch_.Path() + "Данные";
  ASSERT_TRUE(CreateDirectoryA(data.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((data + "\\sub").c_str(), nullptr));
  win_test::WriteFileText(data + "\\readme.txt", "Vellamix packs this text.\r\n");
  win_test::WriteFileText(data + "\\sub\\numbers.bin", std::string(5000, '7') + "end");

  // The folder command as the registry holds it packs with a window and says what it packed.
  const std::string pack = ReadRaw(HKEY_CLASSES_ROOT, "Directory\\shell\\vellamix\\command", "").text;
  {
    MessageBoxWatcher boxes({IDOK}, 0, "Архиватор Vellamix");
    const RunResult packed = RunProgram(Replace(pack, "%1", data));
    ASSERT_EQ(packed.exitCode, 0) << pack << "\n" << packed;
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Папка «" + data + "» упакована в архив «" + data +
                                                      ".vma»: 2 файла."});
  }
  ASSERT_TRUE(FilePresent(data + ".vma"));
  // The open command shows the archive in the archiver window, which the user then closes.
  const std::string open = ReadRaw(HKEY_CLASSES_ROOT, "Vellamix.VMA\\shell\\open\\command", "").text;
  ExpectArchiveWindowUntilClosed(Replace(open, "%1", data + ".vma"), L"Архиватор Vellamix - Данные.vma");

  // The console unpacker extracts the same archive into a folder of its own.
  const std::string out = scratch_.Path() + "zoded-out";
  const RunResult extracted = RunProgram("\"" + folder_ + "ZoDED.exe\" x \"" + data + ".vma\" -o \"" + out + "\" -q");
  ASSERT_EQ(extracted.exitCode, 0) << extracted;
  EXPECT_TRUE(FileText(out + "\\sub\\numbers.bin") == std::string(5000, '7') + "end");
  // and refuses to pack.
  const RunResult refused = RunProgram("\"" + folder_ + "ZoDED.exe\" a \"" + out + ".vma\" \"" + out + "\"");
  EXPECT_EQ(refused.exitCode, 2) << refused;
  EXPECT_FALSE(FilePresent(out + ".vma"));

  // The uninstaller, started as the Uninstall entry says, answered Yes and then OK.
  const std::string uninstall = ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, "UninstallString").text;
  {
    MessageBoxWatcher boxes({IDYES, IDOK}, 0);
    ASSERT_EQ(RunProgram(uninstall).exitCode, 0);
    for (int wait = 0; wait < 600 && KeyPresent(HKEY_LOCAL_MACHINE, kUninstall); ++wait) Sleep(100);
    const std::vector<std::string> texts = boxes.Texts();
    EXPECT_EQ(texts, (std::vector<std::string>{"Вы действительно хотите удалить все установленные компоненты ?",
                                               "Удаление всех компонентов завершено."}));
  }
  EXPECT_FALSE(FilePresent(folder_));
  // The uninstaller's working copy in the temporary folder goes at the next restart.
  EXPECT_NE(ReadRaw(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager",
                    "PendingFileRenameOperations")
                .text.find("VellamixUninstall-"),
            std::string::npos);
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, "Software\\Quistarel\\Vellamix\\1.0"));
  EXPECT_FALSE(KeyPresent(HKEY_LOCAL_MACHINE, kUninstall));
  // The file type named the removed program, so the uninstaller took it away after Remove all.
  EXPECT_FALSE(KeyPresent(HKEY_CLASSES_ROOT, "Vellamix.VMA"));
}

}  // namespace
