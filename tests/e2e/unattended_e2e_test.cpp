// The unattended setup end to end: each scenario (in a fresh Wine prefix of its own, made by
// run_scenario.sh) starts the real setup.exe or the installed UnSetUp.exe with switches, watches
// every top-level window the program shows while it runs (answering any message box, so that a box
// that should not be there fails the test instead of hanging it), keeps its standard error, and
// then reads back what Windows holds: files, the record and the registrations, the links, and the
// log the run wrote.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "install/shortcuts.h"
#include "tests/e2e/setup_process.h"
#include "tests/e2e/setup_scenario.h"
#include "rtl/string_list.h"
#include "tests/support/win/read_back.h"
#include "tests/support/win/run_program.h"
#include "win/unique_handle.h"

using namespace install;
using namespace win;
using namespace rtl;

namespace {

using win_test::FilePresent;
using win_test::KeyPresent;
using win_test::ReadDword;
using win_test::ReadRaw;

// The key above the product key, the App Paths entry the setup fills on an NT-family system when
// its key is there, and the registrations that name the archiver.
const std::string kProductFamily = "Software\\Quistarel\\Vellamix";
const std::string kAppPathsNt = "Software\\Microsoft\\Windows NT\\CurrentVersion\\App Paths\\Vellamix.exe";
const char* const kClassKeys[] = {".vma", ".vmt", "Vellamix.VMA", "Vellamix.VMT", "Directory\\shell\\vellamix"};

// How long one unattended run may take before the test gives up on it.
constexpr DWORD kRunTimeoutMs = 60000;
constexpr DWORD kNotEnded = STILL_ACTIVE;

std::wstring Wide(const std::string& ansi) {
  std::wstring wide(ansi.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(),
                                  static_cast<int>(wide.size())));
  return wide;
}

std::wstring FromUtf8(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                  static_cast<int>(wide.size())));
  return wide;
}

std::string Narrow(const std::wstring& wide) {
  char buffer[4096] = {};
  WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, buffer, sizeof buffer, nullptr, nullptr);
  return buffer;
}

// The lines of a UTF-8 text file with CR LF line ends.
std::vector<std::wstring> Utf8Lines(const std::string& path) {
  const std::wstring text = FromUtf8(win_test::FileText(path));
  std::vector<std::wstring> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find(L"\r\n", at);
    if (end == std::wstring::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// True when every expected line is among the lines, in this order.
bool HasLinesInOrder(const std::vector<std::wstring>& lines, const std::vector<std::wstring>& expected) {
  auto at = lines.begin();
  for (const std::wstring& line : expected) {
    at = std::find(at, lines.end(), line);
    if (at == lines.end()) {
      ADD_FAILURE() << "missing or out of order: " << Narrow(line);
      return false;
    }
    ++at;
  }
  return true;
}

// What one run of a program showed and gave.
struct RunOutcome {
  DWORD exitCode = kNotEnded;             // the program's exit code
  std::wstring standardError;             // what it wrote to standard error (UTF-8, decoded)
  std::vector<std::wstring> windowsSeen;  // "CLASS: caption" of each top-level window it showed
};

// Runs the program with the arguments, its standard error going to a file, and watches its
// top-level windows until it ends: each one is recorded, and a message box is answered with OK.
RunOutcome RunWatched(const std::wstring& program, const std::wstring& arguments) {
  RunOutcome outcome;
  std::vector<HWND> known;
  auto watch = [&](DWORD processId) {
    for (HWND window : VisibleTopLevelsOf(processId)) {
      if (std::find(known.begin(), known.end(), window) != known.end()) continue;
      const std::wstring className = ClassName(window);
      // A window gone between the search and this look has no class any more: the program closed
      // it itself, so it was no box waiting for an answer.
      if (className.empty()) continue;
      known.push_back(window);
      outcome.windowsSeen.push_back(className + L": " + WindowText(window));
      if (className == L"#32770") PostMessageW(window, WM_COMMAND, IDOK, 0);
    }
  };
  const win_test::RunResult run =
      win_test::RunProgram(Narrow(L"\"" + program + L"\" " + arguments), kRunTimeoutMs, watch);
  outcome.exitCode = static_cast<DWORD>(run.exitCode);
  outcome.standardError = FromUtf8(run.output);
  while (!outcome.standardError.empty() &&
         (outcome.standardError.back() == L'\n' || outcome.standardError.back() == L'\r'))
    outcome.standardError.pop_back();
  return outcome;
}

std::ostream& operator<<(std::ostream& out, const RunOutcome& outcome) {
  out << "exit " << outcome.exitCode << ", stderr \"" << Narrow(outcome.standardError) << "\", windows:";
  for (const std::wstring& window : outcome.windowsSeen) out << " [" << Narrow(window) << "]";
  return out;
}

uint64_t FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

class UnattendedScenario : public SetupScenario {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    SetupScenario::SetUp();
  }
  void TearDown() override { CoUninitialize(); }

  RunOutcome Setup(const std::wstring& arguments) const { return RunWatched(setupPath_, arguments); }
  std::string Programs() const { return GetSpecialFolderPath(nullptr, CSIDL_PROGRAMS); }
  std::string Desktop() const { return GetSpecialFolderPath(nullptr, CSIDL_DESKTOPDIRECTORY); }
  static bool NothingInstalled() {
    return !KeyPresent(HKEY_CURRENT_USER, kProduct) && !KeyPresent(HKEY_LOCAL_MACHINE, kUninstall);
  }
  // Runs the installed uninstaller with /S and waits until its copy has finished: the install
  // folder and the Uninstall entry are gone, and the product's key above "1.0" with them (the last
  // thing the uninstaller removes, when nothing else holds it).
  void UninstallQuietly() const {
    const RunOutcome run = RunWatched(Wide(kDefaultFolder + "UnSetUp.exe"), L"/S");
    EXPECT_EQ(run.exitCode, 0u) << run;
    EXPECT_TRUE(run.windowsSeen.empty()) << run;
    EXPECT_TRUE(WaitFor([] {
      return !FilePresent(kDefaultFolder) && !KeyPresent(HKEY_LOCAL_MACHINE, kUninstall) &&
             !KeyPresent(HKEY_CURRENT_USER, kProductFamily);
    })) << "the uninstaller has not finished";
  }
};

// /VERYSILENT into a Cyrillic folder with a space, three of the five components and no links:
// no window at all, exit 0, and the files, the record, the registrations and the log are as
// chosen.
TEST_F(UnattendedScenario, VerySilentInstallIntoACyrillicFolderWithChosenComponentsAndNoLinks) {
  ASSERT_TRUE(CreateDirectoryW(L"C:\\Журналы", nullptr));
  const RunOutcome run = Setup(
      L"/VERYSILENT /DIR=\"C:\\Программы\\Архиватор Vellamix\" /COMPONENTS=\"archiver,unpacker,packfolders\" "
      L"/NOICONS /LOG=\"C:\\Журналы\\установка.log\"");
  EXPECT_EQ(run.exitCode, 0u) << run;
  EXPECT_TRUE(run.windowsSeen.empty()) << run;
  EXPECT_EQ(run.standardError, L"") << run;

  const std::string folder = "C:\\Программы\\Архиватор Vellamix\\";
  EXPECT_EQ(GetFileAttributesA((folder + "UnSetUp.exe").c_str()) & FILE_ATTRIBUTE_HIDDEN,
            static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  EXPECT_TRUE(FilePresent(folder + "Vellamix.exe"));
  EXPECT_TRUE(FilePresent(folder + "ZoDED.exe"));
  EXPECT_FALSE(FilePresent(folder + "Help"));
  std::vector<std::string> recorded = win_test::ValueNames(HKEY_CURRENT_USER, kRecord);
  std::sort(recorded.begin(), recorded.end());
  EXPECT_EQ(recorded, (std::vector<std::string>{"CON", "EXE", "Root Directory", "Setup Location"}));
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, kRecord, "EXE").text, folder + "Vellamix.exe");
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, kRecord, "Root Directory").text, folder);
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, kRecord, "Setup Location").text, LowerCase(SetupPathAnsi()));
  EXPECT_FALSE(KeyPresent(HKEY_CLASSES_ROOT, ".vma"));
  const std::string program = "c:\\Программы\\Архиватор vellamix\\vellamix.exe";
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, "Directory\\shell\\vellamix\\command", "").text,
            "\"" + program + "\" /fi \"%1\"");

  // The Programs-list entry, complete.
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, "DisplayName").text, "Архиватор Vellamix");
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, "UninstallString").text, "\"" + folder + "UnSetUp.exe\"");
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, "QuietUninstallString").text,
            "\"" + folder + "UnSetUp.exe\" /S");
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, "DisplayVersion").text, "1.0");
  EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kUninstall, "NoModify"), 1u);
  EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kUninstall, "NoRepair"), 1u);
  const uint64_t bytes =
      FileSize(folder + "UnSetUp.exe") + FileSize(folder + "Vellamix.exe") + FileSize(folder + "ZoDED.exe");
  const DWORD sizeKb = static_cast<DWORD>((bytes + 1023) / 1024);
  EXPECT_EQ(ReadDword(HKEY_LOCAL_MACHINE, kUninstall, "EstimatedSize"), sizeKb);

  EXPECT_FALSE(FilePresent(Programs() + "\\" + kLinkName));
  EXPECT_FALSE(FilePresent(Desktop() + "\\" + kLinkName));

  const std::vector<std::wstring> log = Utf8Lines("C:\\Журналы\\установка.log");
  const std::wstring wideFolder = Wide(folder);
  const std::wstring entry = L"HKEY_LOCAL_MACHINE\\" + Wide(kUninstall);
  const std::wstring record = L"HKEY_CURRENT_USER\\" + Wide(kRecord);
  EXPECT_TRUE(HasLinesInOrder(
      log, {L"Vellamix setup: installation, /VERYSILENT",
            L"install folder: " + wideFolder,
            L"folder created: C:\\Программы\\",
            L"folder created: " + wideFolder,
            L"file written: " + wideFolder + L"UnSetUp.exe",
            L"registry value written: " + entry + L"\\DisplayName = Архиватор Vellamix",
            L"registry value written: " + entry + L"\\QuietUninstallString = \"" + wideFolder + L"UnSetUp.exe\" /S",
            L"file written: " + wideFolder + L"Vellamix.exe",
            L"registry value written: " + record + L"\\EXE = " + wideFolder + L"Vellamix.exe",
            L"file written: " + wideFolder + L"ZoDED.exe",
            L"registry value written: " + record + L"\\CON = " + wideFolder + L"ZoDED.exe",
            L"registry value written: HKEY_CLASSES_ROOT\\Directory\\shell\\vellamix\\command\\(default) = \"" +
                Wide(program) + L"\" /fi \"%1\"",
            L"registry value written: " + entry + L"\\EstimatedSize = " + std::to_wstring(sizeKb),
            L"registry value written: " + record + L"\\Root Directory = " + wideFolder,
            L"exit code: 0"}));
  for (const std::wstring& line : log) EXPECT_NE(line.rfind(L"link written", 0), 0u);
}

// A silent removal removes what the wizard's Remove all removes and keeps what it keeps; before
// it, installing over the installation stops with its own code, and after it there is nothing left
// to remove.
TEST_F(UnattendedScenario, SilentRemovalRemovesWhatRemoveAllRemovesAndKeepsTheRest) {
  const RunOutcome install = Setup(L"/VERYSILENT /DESKTOP");
  ASSERT_EQ(install.exitCode, 0u) << install;
  ASSERT_TRUE(FilePresent(Programs() + "\\" + kLinkName));
  ASSERT_TRUE(FilePresent(Desktop() + "\\" + kLinkName));

  const RunOutcome again = Setup(L"/VERYSILENT");
  EXPECT_EQ(again.exitCode, 4u) << again;
  EXPECT_TRUE(again.windowsSeen.empty()) << again;
  EXPECT_EQ(again.standardError.rfind(L"Vellamix is already installed", 0), 0u) << again;
  EXPECT_TRUE(FilePresent(kDefaultFolder + "Vellamix.exe"));

  const RunOutcome removal = Setup(L"/SILENT /REMOVE /LOG=C:\\remove.log");
  EXPECT_EQ(removal.exitCode, 0u) << removal;
  for (const std::wstring& window : removal.windowsSeen)
    EXPECT_EQ(window.rfind(L"TProgressForm: ", 0), 0u) << "only the progress window may show: " << removal;
  EXPECT_FALSE(FilePresent(kDefaultFolder));
  EXPECT_TRUE(FilePresent("C:\\Program Files\\Orrindale"));
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, kProduct));
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, "Software\\Quistarel\\Vellamix"));
  EXPECT_FALSE(KeyPresent(HKEY_LOCAL_MACHINE, kUninstall));
  // Kept: the file types, the folder command and the links.
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, ".vma", "").text, "Vellamix.VMA");
  EXPECT_TRUE(KeyPresent(HKEY_CLASSES_ROOT, "Directory\\shell\\vellamix\\command"));
  EXPECT_TRUE(FilePresent(Programs() + "\\" + kLinkName));
  EXPECT_TRUE(FilePresent(Desktop() + "\\" + kLinkName));
  const std::wstring folder = Wide(kDefaultFolder);
  EXPECT_TRUE(HasLinesInOrder(Utf8Lines("C:\\remove.log"),
                              {L"Vellamix setup: removal, /SILENT",
                               L"file removed: " + folder + L"Vellamix.exe",
                               L"file removed: " + folder + L"ZoDED.exe",
                               L"folder removed: " + folder + L"Help\\",
                               L"file removed: " + folder + L"UnSetUp.exe",
                               L"folder removed: " + folder,
                               L"message: Удаление всех компонентов завершено.",
                               L"registry key removed: HKEY_CURRENT_USER\\" + Wide(kProduct),
                               L"registry key removed: HKEY_LOCAL_MACHINE\\" + Wide(kUninstall),
                               L"exit code: 0"}));

  const RunOutcome nothing = Setup(L"/VERYSILENT /REMOVE");
  EXPECT_EQ(nothing.exitCode, 5u) << nothing;
  EXPECT_TRUE(nothing.windowsSeen.empty()) << nothing;
}

// A bad command line ends with 1 and says why on standard error; a very silent or silent one
// shows nothing, one without either shows the reason and the switches in a box. /? shows the
// switches and ends with 0. Nothing is installed by any of them.
TEST_F(UnattendedScenario, BadSwitchesAreRefusedWithTheirCodeAndInstallNothing) {
  const struct {
    const wchar_t* arguments;
    const wchar_t* refusal;
  } quiet[] = {
      {L"/VERYSILENT /FOO", L"Unknown switch: /FOO"},
      {L"/SILENT /GROUP=9", L"/GROUP takes 0, 1, 2 or 3: 9"},
      {L"/VERYSILENT /DIR=\"C:\\X\\%1\"", L"/DIR holds a character a folder path may not hold: C:\\X\\%1"},
      {L"/VERYSILENT /COMPONENTS=archiver,zip", L"/COMPONENTS names an unknown component \"zip\""},
  };
  for (const auto& test : quiet) {
    const RunOutcome run = Setup(test.arguments);
    EXPECT_EQ(run.exitCode, 1u) << run;
    EXPECT_TRUE(run.windowsSeen.empty()) << run;
    EXPECT_EQ(run.standardError.rfind(test.refusal, 0), 0u) << run;
  }

  const RunOutcome shown = Setup(L"/DIR=C:\\Vellamix");
  EXPECT_EQ(shown.exitCode, 1u) << shown;
  EXPECT_EQ(shown.windowsSeen, std::vector<std::wstring>{L"#32770: " + std::wstring(kSetupTitle)}) << shown;
  EXPECT_EQ(shown.standardError, L"The switches need /SILENT or /VERYSILENT") << shown;

  const RunOutcome usage = Setup(L"/?");
  EXPECT_EQ(usage.exitCode, 0u) << usage;
  EXPECT_EQ(usage.windowsSeen, std::vector<std::wstring>{L"#32770: " + std::wstring(kSetupTitle)}) << usage;
  EXPECT_TRUE(NothingInstalled());
}

// Under a code page other than 1251 a very silent run shows no refusal box: exit code 2, the
// refusal on standard error and in the log, nothing written.
TEST_F(UnattendedScenario, RefusedCodePageEndsWithItsCodeAndNoWindow) {
  const UINT codePage = GetACP();
  ASSERT_NE(codePage, 1251u) << "run this test under a locale whose code page is not 1251";
  const RunOutcome run = Setup(L"/VERYSILENT /LOG=C:\\refused.log");
  EXPECT_EQ(run.exitCode, 2u) << run;
  EXPECT_TRUE(run.windowsSeen.empty()) << run;
  const std::wstring number = std::to_wstring(codePage);
  const std::wstring refusal = L"Current version of Setup designed for use with 1251 code page, but your system use " +
                               number + L" code page. You must get special version of Setup designed for " + number +
                               L" code page. Please refer to the manual for more information.  Application will be "
                               L"terminated.";
  EXPECT_EQ(run.standardError, refusal) << run;
  EXPECT_TRUE(HasLinesInOrder(Utf8Lines("C:\\refused.log"), {refusal, L"exit code: 2"}));
  EXPECT_TRUE(NothingInstalled());
}

// A target file held open: exit code 3, and standard error and the log name the file; what was
// written before it stays, and the log says so.
TEST_F(UnattendedScenario, FailingInstallNamesTheFileThatCouldNotBeWritten) {
  TFileHandle holder = HoldArchiverInDefaultFolder();
  ASSERT_TRUE(holder);
  const RunOutcome run = Setup(L"/VERYSILENT /LOG=C:\\failed.log");
  holder.Reset();
  const std::wstring failure = L"failed: Невозможно создать файл '" + Wide(kDefaultFolder) + L"Vellamix.exe'.";
  EXPECT_EQ(run.exitCode, 3u) << run;
  EXPECT_TRUE(run.windowsSeen.empty()) << run;
  EXPECT_EQ(run.standardError, failure) << run;
  EXPECT_TRUE(HasLinesInOrder(Utf8Lines("C:\\failed.log"),
                              {L"file written: " + Wide(kDefaultFolder) + L"UnSetUp.exe", failure, L"exit code: 3"}));
  EXPECT_EQ(win_test::FileText(kDefaultFolder + "Vellamix.exe"), "running");
  EXPECT_TRUE(FilePresent(kDefaultFolder + "UnSetUp.exe"));
}

// The Programs-list entry's quiet command: the uninstaller with /S asks nothing, shows nothing and
// removes the installation; with a word it does not know it ends with 1 and removes nothing.
TEST_F(UnattendedScenario, UninstallerWithSRemovesTheInstallationWithoutAWord) {
  ASSERT_EQ(Setup(L"/VERYSILENT /NOICONS").exitCode, 0u);
  const std::wstring uninstaller = Wide(kDefaultFolder + "UnSetUp.exe");

  const RunOutcome refused = RunWatched(uninstaller, L"/S /BOGUS");
  EXPECT_EQ(refused.exitCode, 1u) << refused;
  EXPECT_TRUE(refused.windowsSeen.empty()) << refused;
  EXPECT_EQ(refused.standardError.rfind(L"Unknown switch: /BOGUS", 0), 0u) << refused;
  EXPECT_TRUE(KeyPresent(HKEY_LOCAL_MACHINE, kUninstall));

  const std::string quiet = ReadRaw(HKEY_LOCAL_MACHINE, kUninstall, "QuietUninstallString").text;
  ASSERT_EQ(quiet, "\"" + kDefaultFolder + "UnSetUp.exe\" /S");
  const RunOutcome run = RunWatched(uninstaller, L"/S");
  EXPECT_EQ(run.exitCode, 0u) << run;
  EXPECT_TRUE(run.windowsSeen.empty()) << run;
  // The removal runs on in the uninstaller's copy; no box of any process may appear meanwhile.
  bool boxSeen = false;
  EXPECT_TRUE(WaitFor([&] {
    HWND box = FindWindowW(L"#32770", kSetupTitle);
    boxSeen = boxSeen || (box != nullptr && IsWindowVisible(box));
    return !FilePresent(kDefaultFolder) && !KeyPresent(HKEY_LOCAL_MACHINE, kUninstall);
  })) << "the installation is still there";
  EXPECT_FALSE(boxSeen);
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, kProduct));
}

// Installed with the defaults and a desktop link (and an App Paths key made beforehand, which the
// setup then fills), removed with the uninstaller's /S: no link, file type, folder command or App
// Paths entry names the deleted program any more, and the emptied publisher folder and the keys
// above the product key are gone too.
TEST_F(UnattendedScenario, UninstallerLeavesNothingPointingAtTheRemovedProgram) {
  ASSERT_TRUE(win_test::CreateKey(HKEY_LOCAL_MACHINE, kAppPathsNt));
  ASSERT_EQ(Setup(L"/VERYSILENT /DESKTOP").exitCode, 0u);
  const std::string program = "c:\\program files\\orrindale\\vellamix\\vellamix.exe";
  ASSERT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kAppPathsNt, "").text, program);
  ASSERT_EQ(ReadRaw(HKEY_CLASSES_ROOT, "Vellamix.VMT\\shell\\open\\command", "").text, "\"" + program + "\" \"%1\"");
  ASSERT_TRUE(FilePresent(Programs() + "\\" + kLinkName));
  ASSERT_TRUE(FilePresent(Desktop() + "\\" + kLinkName));

  UninstallQuietly();
  EXPECT_FALSE(FilePresent(Programs() + "\\" + kLinkName));
  EXPECT_FALSE(FilePresent(Desktop() + "\\" + kLinkName));
  for (const char* key : kClassKeys) EXPECT_FALSE(KeyPresent(HKEY_CLASSES_ROOT, key)) << key;
  EXPECT_FALSE(KeyPresent(HKEY_LOCAL_MACHINE, kAppPathsNt));
  EXPECT_FALSE(FilePresent("C:\\Program Files\\Orrindale"));
  EXPECT_TRUE(FilePresent("C:\\Program Files"));
  EXPECT_FALSE(KeyPresent(HKEY_CURRENT_USER, "Software\\Quistarel"));
}

// What another program has taken over since the installation stays after the uninstaller: the
// .vma type opening in another program, a desktop link of the same name to another program, the
// App Paths entry naming another program, another folder in the publisher's folder and another
// key of the publisher. What still names the removed program goes beside them.
TEST_F(UnattendedScenario, UninstallerLeavesWhatNowPointsElsewhere) {
  ASSERT_TRUE(win_test::CreateKey(HKEY_LOCAL_MACHINE, kAppPathsNt));
  ASSERT_EQ(Setup(L"/VERYSILENT /DESKTOP").exitCode, 0u);
  const std::string other = "C:\\Other\\viewer.exe";
  const std::string otherOpen = "\"" + other + "\" \"%1\"";
  win_test::WriteRaw(HKEY_CLASSES_ROOT, "Vellamix.VMA\\shell\\open\\command", "", otherOpen);
  win_test::WriteRaw(HKEY_LOCAL_MACHINE, kAppPathsNt, "", other);
  CreateShortcut(other, "Архиватор Vellamix", Desktop(), "", "C:\\Other\\", 0, SW_SHOWNA);
  ASSERT_TRUE(CreateDirectoryA("C:\\Program Files\\Orrindale\\Other", nullptr));
  ASSERT_TRUE(win_test::CreateKey(HKEY_CURRENT_USER, "Software\\Quistarel\\Other"));

  UninstallQuietly();
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, ".vma", "").text, "Vellamix.VMA");
  EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, "Vellamix.VMA\\shell\\open\\command", "").text, otherOpen);
  EXPECT_FALSE(KeyPresent(HKEY_CLASSES_ROOT, ".vmt"));
  EXPECT_FALSE(KeyPresent(HKEY_CLASSES_ROOT, "Vellamix.VMT"));
  EXPECT_FALSE(KeyPresent(HKEY_CLASSES_ROOT, "Directory\\shell\\vellamix"));
  EXPECT_EQ(ReadRaw(HKEY_LOCAL_MACHINE, kAppPathsNt, "").text, other);
  const auto link = win_test::ReadLink(Desktop() + "\\" + kLinkName);
  ASSERT_TRUE(link.has_value()) << "the other program's link went";
  EXPECT_EQ(link->target, other);
  EXPECT_FALSE(FilePresent(Programs() + "\\" + kLinkName));
  EXPECT_TRUE(FilePresent("C:\\Program Files\\Orrindale\\Other"));
  EXPECT_TRUE(KeyPresent(HKEY_CURRENT_USER, "Software\\Quistarel\\Other"));
}

}  // namespace
